// The real client without a display, which takes one JSON command from each line of its input until that ends.
#include "app/Application.h"
#include "runtime/Clock.h"
#include "runtime/DeviceProfile.h"
#include "streaming/MediaDevices.h"
#include "streaming/TestSignals.h"
#include "support/Environment.h"
#include "support/Warnings.h"
#include "support/client/VideoProbes.h"
#include "support/ui/Commands.h"
#include "toolkit/Stage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QSocketNotifier>

#include <iostream>
#include <string>
#include <string_view>

#include <unistd.h>

using namespace mirvala;

namespace {

QString firstFramePath;
// Guards the list below, since Qt may call the message handler from any thread.
QMutex warningsMutex;
QJsonArray warnings;

// Empties the list as it reads it, so a warning is reported once: with the reply to the command
// just run, or at exit.
QJsonArray takeWarnings()
{
    const QMutexLocker lock(&warningsMutex);
    return std::exchange(warnings, {});
}

class RemoteControl : public QObject {
public:
    RemoteControl() { connect(&m_input, &QSocketNotifier::activated, this, &RemoteControl::read); }

private:
    // Handles the complete lines of one block in order, with one line of JSON in reply to each.
    // The end of input, or a failed read, leaves the notifier off and ends the event loop.
    void read()
    {
        // Commands run the event loop, which must not start the next one.
        m_input.setEnabled(false);
        char block[4096];
        const ssize_t size = ::read(STDIN_FILENO, block, sizeof block);
        if (size <= 0)
            return QCoreApplication::exit();

        QByteArrayList lines = (m_unfinished + QByteArray(block, size)).split('\n');
        // What follows the last newline is an unfinished command and waits for the next block. If
        // the block ends in a newline, this is empty.
        m_unfinished = lines.takeLast();
        for (const QByteArray& line : lines) {
            QJsonObject reply = test::runCommand(QJsonDocument::fromJson(line).object());
            if (const QJsonArray raised = takeWarnings(); !raised.isEmpty())
                reply["warnings"] = raised;
            // std::endl flushes, so a program waiting on the pipe gets the reply at once.
            std::cout << QJsonDocument(reply).toJson(QJsonDocument::Compact).constData() << std::endl;
        }
        m_input.setEnabled(true);
    }

    QSocketNotifier m_input{STDIN_FILENO, QSocketNotifier::Read};
    QByteArray m_unfinished;
};

// The order matters: the warning watch precedes start(), so warnings raised while starting are
// kept, and the remote control comes last, once the commands are registered and the stage exists.
int run(int argc, char** argv)
{
    std::jthread reading = Application::readAhead();
    Application application(argc, argv);
    test::watchWarnings([](const QString& warning) {
        const QMutexLocker lock(&warningsMutex);
        warnings.append(warning);
    });
    test::usePretendPlatform();
    test::addCommand("hears",
                     [](const QJsonObject& given) { return testsignals::mixerPlays(given["hertz"].toDouble()); });
    test::addCommand("holdUp", [](const QJsonObject& given) {
        MediaDevices::holdUpToTestCameras(QImage(given["file"].toString()));
        return QJsonValue();
    });
    test::addCommand("plugInCameras", [](const QJsonObject& given) {
        MediaDevices::plugInTestCameras(given["present"].toBool());
        MediaDevices::rescan();
        return QJsonValue();
    });
    test::addVideoProbes();

    application.start();
    reading.join();
    Stage::current()->resize(device().screen);
    if (!firstFramePath.isEmpty())
        test::watchFirstFrame(firstFramePath);
    const RemoteControl remoteControl;
    return application.exec();
}

/// Takes the test client's own options out of the program's: "--microphone-pitch=HERTZ" tunes the first test
/// microphone, and "--watch-first-frame=PATH" has the command "firstFrame" tell when a frame first showed PATH.
void takeOwnOptions(int& argc, char** argv)
{
    constexpr std::string_view PITCH = "--microphone-pitch=";
    constexpr std::string_view FIRST_FRAME = "--watch-first-frame=";
    // Arguments that are kept move down over those taken out, and argv[0] stays. "client
    // --microphone-pitch=440 x" ends as "client x" with argc 2.
    int kept = 1;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument.starts_with(PITCH))
            MediaDevices::tuneTestMicrophone(0, std::stod(std::string(argument.substr(PITCH.size()))));
        else if (argument.starts_with(FIRST_FRAME))
            firstFramePath = QString::fromUtf8(argument.substr(FIRST_FRAME.size()));
        else
            argv[kept++] = argv[index];
    }
    argc = kept;
}

} // namespace

int main(int argc, char** argv)
{
    test::prepareHeadlessEnvironment();
    // Must come before readCommandLine, which then sees only the program's own options.
    takeOwnOptions(argc, argv);
    if (const std::optional<int> exitCode = Application::readCommandLine(argc, argv))
        return *exitCode;
    // The application is destroyed before run returns, so the warnings taken next include those
    // from its teardown.
    const int exitCode = run(argc, argv);
    const QJsonArray lastWarnings = takeWarnings();
    for (const QJsonValue warning : lastWarnings)
        std::cerr << "Warned on the way out: " << warning.toString().toStdString() << '\n';
    // A leftover warning turns even a successful run into a failure.
    return lastWarnings.isEmpty() ? exitCode : EXIT_FAILURE;
}
