// The client's process: reads the command line and starts the edition that the device calls for.
#pragma once

#include <QGuiApplication>

#include <memory>

namespace mirvala {

class DesktopShell;
class Mirvala;

class Application : public QGuiApplication {
public:
    /// Applies the options to the settings, the device and Config. Returns the exit code if the program is to end
    /// here. It needs no display, so call it first.
    static std::optional<int> readCommandLine(int argc, char** argv);

    Application(int& argc, char** argv);
    ~Application() override;

    /// Opens the window.
    void start();

protected:
    bool notify(QObject* receiver, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::unique_ptr<Mirvala> m_phone;
    std::unique_ptr<DesktopShell> m_desktop;
};

} // namespace mirvala
