/*
 * Runs the client from its command line to its exit code, reading ahead while the application is
 * built.
 */
#include "app/Application.h"
#include "streaming/devices/DeviceThread.h"

using mirvala::Application;

int main(int argc, char** argv)
{
    if (const std::optional<int> exitCode = Application::readCommandLine(argc, argv))
        return *exitCode;
    int exitCode = 0;
    {
        std::jthread reading = Application::readAhead();
        Application application(argc, argv);
        application.start();
        reading.join();
        exitCode = application.exec();
    }
    // The block has destroyed the application by now.
    mirvala::endProcess(exitCode);
}
