/*
 * Starts the local servers as the command line asks, prints one line of JSON that tells where to
 * reach them, and runs the event loop. Usage errors end the program with 2, and a runtime error
 * during start-up with 1, both with a message on the error stream. Settings are loaded before the
 * servers are built, and the announcement comes after everything has started.
 */
#include "devserver/DevServer.h"
#include "foundation/Settings.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <iostream>

using namespace mirvala;

namespace {

QByteArray announcement(DevServer& servers)
{
    const Ports& ports = servers.ports();
    const QJsonObject links{{"host", servers.portal().link(UserType::Host, "Teacher")},
                            {"attendee", servers.portal().link(UserType::Attendee, "Pupil")}};
    return QJsonDocument({{"portal", ports.portal},
                          {"conference", ports.conference},
                          {"media", ports.media},
                          {"documents", ports.documents},
                          {"links", links},
                          {"launchFiles", servers.launchFolder()}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

int main(int argc, char** argv)
{
    // The portal draws its demo logos with text, which needs the fonts of a GUI application, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen while this is constructed, so the variable has to be set before. A
    // value given from outside is kept.
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Local stand-ins for the servers that Mirvala talks to.");
    // The cache path contains the application's name, so it is asked for only once the application
    // exists.
    const QString usualData = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    parser.addOptions({
        {{"h", "help"}, "Show this help."},
        {"data", "Keep uploads, recordings and launch files in DIR, by default " + usualData + ".", "DIR", usualData},
        {"settings", "Read the signing secret and the plug-in ports from FILE.", "FILE"},
        {"plugins", "Also run the desktop's plug-in programs, on the ports of the settings."},
        {"plugin-file", "The video that the media plug-in shares.", "FILE"},
        {"any-ports", "Listen on free ports instead of the usual ones."},
    });
    // parse() only reports an error, where process() would end the program itself, so the message
    // and the exit code stay in this function's hands.
    if (!parser.parse(application.arguments())) {
        std::cerr << "mirvala-devserver: " << qPrintable(parser.errorText()) << '\n';
        return 2;
    }
    // showHelp() ends the process with 0. It comes before the checks below, so help is shown even
    // beside a stray argument, though not beside an unknown option.
    if (parser.isSet("help"))
        parser.showHelp();
    // A folder's name left out, as from a variable that was never set, would put the data where the servers start.
    const QString usageError =
        !parser.positionalArguments().isEmpty()
            ? "unexpected argument " + parser.positionalArguments().first() + "; every option begins with --"
        : parser.value("data").trimmed().isEmpty()                       ? "--data names no folder"
        : parser.isSet("settings") && parser.value("settings").isEmpty() ? "--settings names no file"
                                                                         : "";
    if (!usageError.isEmpty()) {
        std::cerr << "mirvala-devserver: " << qPrintable(usageError) << '\n';
        return 2;
    }

    try {
        if (parser.isSet("settings"))
            settings() = Settings::load(parser.value("settings"));
        // A video that is not there would only show later, as a sharing that the plug-in cannot start.
        const QFileInfo pluginFile(parser.value("plugin-file"));
        // The option's presence is what counts, so an empty name after --plugin-file is refused
        // here too, while leaving the option out is fine.
        if (parser.isSet("plugin-file") && !(pluginFile.isFile() && pluginFile.isReadable()))
            throw std::runtime_error("cannot read the plug-in file " + parser.value("plugin-file").toStdString());
        // Built inside the try block, so that a runtime error thrown on the way is reported below.
        // The servers live until the event loop returns and go before the application does.
        DevServer servers(parser.value("data"), parser.isSet("any-ports") ? Ports::any() : Ports());
        servers.mediaPlugin().file = parser.value("plugin-file");
        if (parser.isSet("plugins"))
            servers.startPlugins(settings().mediaPluginPort, settings().capturePluginPort, settings().recordPluginPort);
        // The flush matters: through a pipe the line would otherwise sit in the buffer while the
        // event loop runs, and a program waiting for the ports would not see it.
        std::cout << announcement(servers).constData() << std::endl;
        return application.exec();
    } catch (const std::runtime_error& error) {
        std::cerr << "mirvala-devserver: " << error.what() << '\n';
        return 1;
    }
}
