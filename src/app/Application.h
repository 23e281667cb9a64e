// The client's process: reads the command line and starts the edition that the device calls for.
#pragma once

#include <QGuiApplication>

#include <memory>
#include <thread>

namespace mirvala {

class DesktopShell;
class Mirvala;

class Application : public QGuiApplication {
public:
    /// Applies the options to the settings, the device and Config. Returns the exit code if the program is to end
    /// here. It needs no display, so call it first.
    static std::optional<int> readCommandLine(int argc, char** argv);

    /// Starts reading what the first screen needs on a worker, beside the start of Qt and of the window's engine.
    /// Call it before the constructor; what is read first waits for the worker.
    static std::jthread readAhead();

    Application(int& argc, char** argv);
    ~Application() override;

    /// Opens the window.
    void start();

protected:
    bool notify(QObject* receiver, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void addIconFontBeforeTheFirstText();
    void endWhenTheSystemAsks();

    /// Gathers the system's fonts while the first screen is being made; its first layout waits for them.
    std::jthread m_fonts;
    std::unique_ptr<Mirvala> m_phone;
    std::unique_ptr<DesktopShell> m_desktop;
};

} // namespace mirvala
