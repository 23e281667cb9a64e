#include "app/Application.h"
#include "toolkit/skins/SkinTable.h"

#include <thread>

using mirvala::Application;

int main(int argc, char** argv)
{
    if (const std::optional<int> exitCode = Application::readCommandLine(argc, argv))
        return *exitCode;
    // Reading the skin tables takes a while. It runs beside the start of Qt and of the window's engine, and the
    // first skin shown waits for it.
    std::jthread skins([] { mirvala::SkinTable::instance(); });
    Application application(argc, argv);
    application.start();
    skins.join();
    return application.exec();
}
