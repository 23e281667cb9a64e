#include "app/Application.h"

using mirvala::Application;

int main(int argc, char** argv)
{
    if (const std::optional<int> exitCode = Application::readCommandLine(argc, argv))
        return *exitCode;
    std::jthread reading = Application::readAhead();
    Application application(argc, argv);
    application.start();
    reading.join();
    return application.exec();
}
