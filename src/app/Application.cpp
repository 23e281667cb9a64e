#include "app/Application.h"

#include "app/Renderer.h"
#include "desktop/shell/DesktopShell.h"
#include "foundation/Config.h"
#include "foundation/Log.h"
#include "foundation/LogUploader.h"
#include "phone/Mirvala.h"
#include "runtime/Addresses.h"
#include "runtime/DeviceProfile.h"
#include "runtime/Http.h"
#include "runtime/LocalStore.h"
#include "streaming/MediaDevices.h"
#include "toolkit/View.h"
#include "toolkit/skins/Pictures.h"
#include "toolkit/skins/SkinTable.h"

#include <QCommandLineParser>
#include <QFileOpenEvent>
#include <QFontDatabase>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <span>

#include <csignal>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace mirvala {
namespace {

constexpr int EXIT_BAD_USAGE = 2;
/// How long an ending program waits for the last class's log to reach a document server that is slow to take it.
constexpr Millis LAST_LOG_LIMIT = 3s;

#ifdef __GLIBC__
// Qt scales and converts large pictures in slices, on a pool of up to one thread per core, and glibc gives each new
// thread a heap of its own that keeps what was freed in it. Every class entered would leave the process a few
// megabytes larger until all those heaps were full. Two serve the one thread of logic and the few workers.
[[maybe_unused]] const int limitedHeaps = mallopt(M_ARENA_MAX, 2);
#endif

constexpr char USAGE[] = R"(Usage: mirvala [options] [LINK]
The online classroom's client. A LINK leads straight into its class.

  --portal HOST:PORT   the portal to ask for classes, in place of the stored one
  --device NAME        phone (the default), pad, iphone or desktop
  --language LOCALE    zh_CN or en_US; by default the launch file's, or else the system's
  --data DIR           where the client keeps what it remembers
  --settings FILE      the deployment's settings; see docs/settings.ini
  --launch FILE        opens the desktop classroom of a launch file; - reads it from standard input
  --record-player      plays the recording that the launch file names
  --test-devices       a moving picture and a tone in place of camera and microphone
  --version            show the version
  --help               show this help
)";

/// The handler of the system's request to end only writes here; the event loop reads it.
int endRequests[2] = {-1, -1};

extern "C" void noteEndRequest(int signal)
{
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(endRequests[1], &byte, 1);
}

struct Launch {
    QStringList links;
    bool testDevices = false;
    bool desktop = false;
} launch;

void require(bool condition, const QString& complaint)
{
    if (!condition)
        throw std::runtime_error(complaint.toStdString());
}

void applyOptions(const QCommandLineParser& options)
{
    // An empty name is mostly a variable that a script never set. As the data folder it kept everything in the
    // default folder without a word; as a file, Qt's own complaint came before ours on a line of its own.
    const std::pair<const char*, const char*> named[] = {
        {"data", "--data takes a folder"},
        {"settings", "--settings takes a file"},
        {"launch", "--launch takes a file, or - for standard input"},
    };
    for (const auto& [name, complaint] : named)
        require(!options.isSet(name) || !options.value(name).isEmpty(), complaint);
    if (options.isSet("settings"))
        settings() = Settings::load(options.value("settings"));
    config() = {};

    if (options.isSet("device")) {
        const auto profile = DeviceProfile::named(options.value("device"));
        require(profile.has_value(), "--device takes one of " + DeviceProfile::names().join(", "));
        device() = *profile;
    }
    if (options.isSet("language")) {
        const QString locale = options.value("language");
        require(locale == "zh_CN" || locale == "en_US", "--language takes zh_CN or en_US");
        device().language = QString(locale).replace('_', '-');
    }
    if (options.isSet("portal")) {
        const auto portal = HostAndPort::parse(options.value("portal"));
        require(portal.has_value(), "--portal takes HOST:PORT");
        config().portalIP = portal->host;
        config().portalPort = QString::number(portal->port.value_or(80));
        config().portalIsExplicit = true;
    }
    if (options.isSet("data"))
        LocalStore::setFolder(options.value("data"));

    launch = {options.positionalArguments(), options.isSet("test-devices"), options.isSet("launch")};
    require(launch.links.size() <= 1, "only one link can be opened");
    require(!options.isSet("record-player") || launch.desktop, "--record-player needs --launch");
    // A check of the options reads no launch file: one that is still to be written must not fail it.
    if (launch.desktop && !options.isSet("help") && !options.isSet("version")) {
        require(launch.links.isEmpty(), "--launch opens its own class, so it takes no link");
        require(!options.isSet("device") || device().name == "desktop", "--launch opens the desktop classroom");
        const QString language = device().language;
        device() = *DeviceProfile::named("desktop");
        DesktopShell::applyLaunch(DesktopShell::readLaunchFile(options.value("launch")),
                                  options.isSet("record-player"));
        // Without its number the classroom would ask the portal for nothing, and go on asking.
        require(!config().confID.value_or("").trimmed().isEmpty(), "the launch file names no class");
        // An explicit language or portal wins over the launch file's.
        if (options.isSet("language"))
            config().language = language == "zh-CN" ? Config::LANGUAGE_CN : Config::LANGUAGE_EN;
        if (const auto portal = HostAndPort::parse(options.value("portal")); portal && options.isSet("portal")) {
            config().portalIP = portal->host;
            config().portalPort = QString::number(portal->port.value_or(80));
        }
        // Without a portal, or with a port that is none, the classroom would wait on its connecting view for ever.
        require(!config().portalIP.trimmed().isEmpty(), "the launch file names no portal; --portal names one");
        const QString port = config().portalPort;
        // Digits alone: the reading of a number would let blanks through, and the address would blame the host.
        const bool isDecimal = std::ranges::all_of(port, [](QChar character) { return character.isDigit(); });
        require(port.isEmpty() || (isDecimal && port.toUShort() > 0), "the launch file's portal port is not a port");
        // A port or a scheme written into the address itself leaves the classroom no address to ask.
        const QUrl portal = config().portalUrl("/");
        require(portal.isValid() && !portal.host().isEmpty() && portal.path() == "/" && portal.userInfo().isEmpty() &&
                    !portal.hasQuery() && !portal.hasFragment(),
                "the launch file's portal is not a host name or address");
    }
}

/// A link holds the class's key, and every user of the computer reads the arguments of every process, as a pupil on
/// the terminal server that the teacher uses: the program's own copy is all that it needs.
void hideLinks(std::span<char*> argv, const QStringList& links)
{
    for (char* argument : argv.subspan(1)) {
        if (links.contains(QString::fromUtf8(argument)))
            std::memset(argument, 0, std::strlen(argument));
    }
}

bool hasDisplay()
{
    return std::ranges::any_of(std::array{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                               [](const char* variable) { return !qEnvironmentVariableIsEmpty(variable); });
}

} // namespace

std::optional<int> Application::readCommandLine(int argc, char** argv)
{
    // A start menu or a service may start the program with its input, output or log closed. The next file, socket or
    // display connection that it opened took the free place, and the log was written into it: on a desktop into the
    // connection to the display, whose window stayed blank. Those places are taken by nothing first.
    for (const int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(standard, F_GETFD) == -1 && errno == EBADF) {
            const int nothing = ::open("/dev/null", O_RDWR);
            if (nothing >= 0 && nothing != standard) {
                ::dup2(nothing, standard);
                ::close(nothing);
            }
        }
    }
    // The log may go to a pipe whose reader has failed to start or has ended, as a log keeper of a start menu can.
    // The first line written to it ended the program before its window opened, without a word; the line is lost
    // instead. The libraries that open the window ignore the signal from then on in any case.
    std::signal(SIGPIPE, SIG_IGN);
    QStringList arguments;
    for (const char* argument : std::span(argv, argc))
        arguments.append(QString::fromUtf8(argument));

    QCommandLineParser options;
    for (const char* name : {"portal", "device", "language", "data", "settings", "launch"})
        options.addOption(QCommandLineOption(name, {}, "value"));
    for (const char* name : {"test-devices", "record-player", "version", "help"})
        options.addOption(QCommandLineOption(name));
    try {
        if (!options.parse(arguments))
            throw std::runtime_error(options.errorText().toStdString());
        hideLinks(std::span(argv, argc), options.positionalArguments());
        applyOptions(options);
    } catch (const std::runtime_error& error) {
        std::cerr << "mirvala: " << error.what() << '\n';
        return EXIT_BAD_USAGE;
    }

    if (options.isSet("help") || options.isSet("version")) {
        std::cout << (options.isSet("help") ? USAGE : "Mirvala " + config().publishVersion.toStdString() + '\n');
        return EXIT_SUCCESS;
    }
    if (!hasDisplay()) {
        std::cerr << "mirvala: there is no display to open a window on.\n";
        return EXIT_FAILURE;
    }
    setAttribute(Qt::AA_ShareOpenGLContexts);
    // A window that is told to update waits 5 ms for more to change before it draws, which was half the delay from
    // a camera to the screen. It now draws in the next pass of the event loop; updates made in one pass still share
    // a frame, and animations still step with their timer.
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    return {};
}

// Reading the skin tables takes a while, and the first skin shown waits for them.
std::jthread Application::readAhead()
{
    return std::jthread([] { SkinTable::instance(); });
}

// Qt is told only the program's name: it would take "--device=pad" for the name of a renderer.
Application::Application(int& argc, char** argv) : QGuiApplication(argc = 1, argv)
{
    setApplicationName("Mirvala");
    setApplicationVersion(config().publishVersion);
    // Fontconfig reads its configuration and every font's entry, a fifth of the start's work; Qt's font database
    // takes one caller at a time, so the text that needs it first waits for the rest only.
    m_fonts = std::jthread([] { QFontDatabase::families(); });
    if (launch.testDevices)
        MediaDevices::useTestDevices();
}

Application::~Application()
{
    View::beforeFirstLayout({});
    // Views go before the engine that runs their layouts.
    m_desktop.reset();
    m_phone.reset();
    sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The log of the class just left goes up as the class ends, which on a desktop is as its window closes: ended
    // at once, the program cut the post off, and every such class's log lacked its last minutes.
    LogUploader::instance().finishSendingWhatTheClassStored(LAST_LOG_LIMIT);
    http::closeNetwork();
}

void Application::start()
{
    const QString renderer = chooseRenderer();
    if (launch.desktop) {
        addIconFontBeforeTheFirstText();
        m_desktop = std::make_unique<DesktopShell>();
    } else {
        // The phone's preloader is a picture; the fonts are still being gathered while its layout is made.
        m_phone = std::make_unique<Mirvala>(launch.links);
        addIconFontBeforeTheFirstText();
    }
    // Logged once the edition has given the log its level.
    if (!renderer.isEmpty())
        Log("Renderer").info(renderer);
    endWhenTheSystemAsks();
}

// A computer that shuts down, or a user who logs out, asks every program to end; so does closing the terminal that
// started it, or Ctrl-C in it. Ended at once, the program would leave no class: a teacher's recording would go
// unreported to the portal and its end unwritten. The desktop leaves first, as its window's close does once
// confirmed; the phone's screens leave the class as they go. A second request ends the program without waiting. A
// request that whoever started the program chose to ignore (nohup, a background job) stays ignored.
void Application::endWhenTheSystemAsks()
{
    if (::pipe2(endRequests, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* requests = new QSocketNotifier(endRequests[0], QSocketNotifier::Read, this);
    // A terminal that closes hangs up its program twice within a moment: its shell passes the hang-up on, and the
    // system hangs up the shell's job again as the shell ends. That is one request, not a second that ends at once.
    connect(requests, &QSocketNotifier::activated, this, [this, asked = 0, hungUp = false]() mutable {
        char bytes[16];
        bool asks = false;
        for (ssize_t count; (count = ::read(endRequests[0], bytes, sizeof bytes)) > 0;) {
            for (const char signal : std::span(bytes, size_t(count))) {
                asks = asks || signal != SIGHUP || !hungUp;
                hungUp = hungUp || signal == SIGHUP;
            }
        }
        if (!asks)
            return;
        Log("Application").info("the system asks the program to end");
        if (++asked == 1 && m_desktop)
            m_desktop->endAsAsked();
        else if (asked == 1)
            quit();
        else
            // A plain quit first closes the windows, and a window that asks before it closes, or waits for what is
            // still going out, would keep the program.
            exit();
    });
    struct sigaction action = {};
    action.sa_handler = noteEndRequest;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    for (const int signal : {SIGHUP, SIGINT}) {
        struct sigaction before = {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
}

// The icon font is added once the fonts are gathered and before any text is made. Added by the first glyph, it made
// the window drop every font engine and lay out every text of the first screen again at its next frame, which is what
// the window does whenever it hears of a new font. No text exists yet to be told of this one.
void Application::addIconFontBeforeTheFirstText()
{
    View::beforeFirstLayout([this] {
        m_fonts.join();
        const QSignalBlocker unheard(this);
        Pictures::addIconFont();
    });
}

// One handler's failure must not end the class.
bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QGuiApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        qWarning("Uncaught exception: %s", error.what());
        return false;
    }
}

// Systems that keep one instance running hand it further links this way.
bool Application::event(QEvent* event)
{
    if (event->type() == QEvent::FileOpen && m_phone)
        m_phone->stage().send(Stage::INVOKE, {static_cast<QFileOpenEvent*>(event)->url().toString()});
    return QGuiApplication::event(event);
}

} // namespace mirvala
