#include "connectors/plugins/PluginCodes.h"
#include "connectors/plugins/PluginSocket.h"
#include "foundation/PortalSignature.h"
#include "runtime/Http.h"
#include "runtime/Xml.h"
#include "support/LocalServers.h"
#include "support/Testing.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpServer>
#include <QThread>

#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace mirvala::test {
namespace {

/// The local servers as a program of their own, on ports of their choosing, ended with the test.
class ServersProgram {
public:
    explicit ServersProgram(const QString& data, const QString& workingDirectory = {})
    {
        m_process.setWorkingDirectory(workingDirectory);
        m_process.start(programPath("mirvala-devserver"), {"--any-ports", "--data", data});
    }
    ~ServersProgram()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    ServersProgram(const ServersProgram&) = delete;
    ServersProgram& operator=(const ServersProgram&) = delete;

    /// What they print once they listen; empty while they do not.
    QJsonDocument announcement()
    {
        if (m_announcement.isNull() && waitUntil([this] { return m_process.canReadLine(); }))
            m_announcement = QJsonDocument::fromJson(m_process.readLine());
        return m_announcement;
    }

private:
    QProcess m_process;
    QJsonDocument m_announcement;
};

/// An empty data folder for the servers, but for the record player's file that an earlier run left.
QString dataWithAnEarlierPlayerFile(const QString& name, const QByteArray& player)
{
    const QString data = scratchPath(name);
    QDir(data).removeRecursively();
    QDir().mkpath(data + "/launch");
    QFile file(data + "/launch/player.json");
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(player) == player.size());
    return data;
}

/// Empty for a file that is not there, as that of a process that has ended.
QByteArray procFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The processes that `pid` has started, in all of its threads.
QList<qint64> childrenOf(qint64 pid)
{
    QList<qint64> children;
    const QString tasks = QString("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QByteArray& child : procFile(tasks + '/' + task + "/children").split(' ')) {
            if (!child.trimmed().isEmpty())
                children << child.trimmed().toLongLong();
        }
    }
    return children;
}

/// Neither gone nor a zombie.
bool runs(qint64 pid)
{
    const QByteArray status = procFile(QString("/proc/%1/stat").arg(pid));
    const qsizetype end = status.lastIndexOf(')');
    return end > 0 && status.size() > end + 2 && status[end + 2] != 'Z';
}

/// A client that is ended with the test.
class ClientProgram : public QProcess {
public:
    ~ClientProgram() override
    {
        kill();
        waitForFinished();
    }
};

TEST(Programs, TheClientAnswersBadUsageWithOneLine)
{
    const std::tuple<QStringList, int, const char*> cases[] = {
        {{"--version"}, 0, "Mirvala 2.10.6"},
        {{"--colour"}, 2, "Unknown option"},
        {{"--device"}, 2, "Missing value"},
        {{"--device", "watch"}, 2, "phone, pad, iphone, desktop"},
        {{"--language", "fr"}, 2, "zh_CN or en_US"},
        {{"--portal", "http://a"}, 2, "HOST:PORT"},
        {{"--settings", "missing.ini"}, 2, "cannot read missing.ini"},
        // An empty name, as from a variable that was never set, is no file and no folder.
        {{"--settings", ""}, 2, "--settings takes a file"},
        {{"--launch", ""}, 2, "--launch takes a file"},
        {{"--data", ""}, 2, "--data takes a folder"},
        // A file that cannot be read says why; one that fails while it is read is not taken for an empty one.
        {{"--launch", "missing.json"}, 2, "cannot read the launch file missing.json: No such file or directory"},
        {{"--launch", "/"}, 2, "cannot read the launch file /: "},
        // Its first read fails, as a disk's does.
        {{"--launch", "/proc/self/mem"}, 2, "cannot read the launch file /proc/self/mem: "},
        // A portal that could not be reached leaves an empty file, or nothing on standard input.
        {{"--launch", writeScratchFile("empty-launch.json", "")}, 2, "the launch file is empty"},
        {{"--launch", writeScratchFile("blank-launch.json", " \n")}, 2, "the launch file is empty"},
        {{"--launch", "-"}, 2, "the launch file is empty"},
        {{"--launch", writeScratchFile("classless-launch.json", R"({"userName": "Eve", "portalPort": "8080"})")},
         2,
         "the launch file names no class"},
        // Without a usable portal the classroom could only wait on its connecting view.
        {{"--launch", writeScratchFile("portalless-launch.json", R"({"meetingid": "100001", "userName": "Eve"})")},
         2,
         "the launch file names no portal"},
        {{"--launch", writeScratchFile("blank-portal-launch.json", R"({"meetingid": "100001", "portalIP": " "})")},
         2,
         "the launch file names no portal"},
        {{"--launch", writeScratchFile("portless-launch.json", R"({"meetingid": "100001", "portalIP": "127.0.0.1",
                                                                   "portalPort": "web"})")},
         2,
         "the launch file's portal port is not a port"},
        {{"--launch", writeScratchFile("zero-port-launch.json", R"({"meetingid": "100001", "portalIP": "127.0.0.1",
                                                                    "portalPort": "0"})")},
         2,
         "the launch file's portal port is not a port"},
        {{"--launch", writeScratchFile("blank-port-launch.json", R"({"meetingid": "100001", "portalIP": "127.0.0.1",
                                                                    "portalPort": " 8080"})")},
         2,
         "the launch file's portal port is not a port"},
        // A port or a scheme written into the portal's address leaves no address to ask.
        {{"--launch", writeScratchFile("joined-portal-launch.json", R"({"meetingid": "100001",
                                                                      "portalIP": "127.0.0.1:8080"})")},
         2,
         "the launch file's portal is not a host name or address"},
        {{"--launch", writeScratchFile("web-portal-launch.json", R"({"meetingid": "100001",
                                                                   "portalIP": "http://school.example/",
                                                                   "portalPort": "80"})")},
         2,
         "the launch file's portal is not a host name or address"},
        {{"--launch",
          writeScratchFile("named-portal-launch.json", R"({"meetingid": "100001", "portalIP": "学校.example",
                                                                     "portalPort": "8080"})")},
         1,
         "no display"},
        {{"--launch", writeScratchFile("six-portal-launch.json", R"({"meetingid": "100001", "portalIP": "::1",
                                                                   "portalPort": "8080"})")},
         1,
         "no display"},
        {{"--launch", writeScratchFile("portal-option-launch.json", R"({"meetingid": "100001"})"), "--portal",
          "127.0.0.1:8080"},
         1,
         "no display"},
        {{}, 1, "no display"},
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    for (const auto& [arguments, exitCode, message] : cases) {
        QProcess client;
        client.setProcessEnvironment(environment);
        client.setProcessChannelMode(QProcess::MergedChannels);
        client.start(programPath("mirvala"), arguments);
        client.closeWriteChannel();
        ASSERT_TRUE(client.waitForFinished());
        const QByteArray output = client.readAll();
        EXPECT_EQ(client.exitCode(), exitCode) << message;
        EXPECT_TRUE(output.contains(message) && output.count('\n') == 1) << output.constData();
    }
}

TEST(Programs, TheMonkeyAnswersBadUsageWithOneLine)
{
    const std::pair<QStringList, const char*> cases[] = {
        {{"1", "ten", "7"}, "SECONDS is a number"},
        {{"1", "10", "7", "0,0,100"}, "has a width and a height"},
        {{"1", "10", "7", "0,0,0,100"}, "has a width and a height"},
        {{"1", "0", "7"}, "SECONDS is more than 0"},
        {{"4711", "10", "7"}, "there is no window 4711 on the display"},
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    for (const auto& [arguments, message] : cases) {
        QProcess monkey;
        monkey.setProcessEnvironment(environment);
        monkey.setProcessChannelMode(QProcess::MergedChannels);
        monkey.start(sourcePath("tools/monkey"), arguments);
        ASSERT_TRUE(monkey.waitForFinished());
        const QByteArray output = monkey.readAll();
        EXPECT_EQ(monkey.exitCode(), 2) << message;
        EXPECT_TRUE(output.contains(message) && output.count('\n') == 1) << output.constData();
    }
}

/// A program at `folder`/`name` that notes its name in `folder`/acted and prints `output`.
void writeStandIn(const QString& folder, const QString& name, const QByteArray& output = {})
{
    QFile file(folder + '/' + name);
    QDir().mkpath(QFileInfo(file).path());
    const QByteArray script =
        "#!/bin/sh\necho " + name.toUtf8() + " >>'" + folder.toUtf8() + "/acted'\nprintf '" + output + "'\n";
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(script) == script.size());
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Asked for help, each command says what it does, and builds, installs, formats and fuzzes nothing.
TEST(Programs, TheCommandsAnswerHelpWithWhatTheyDoAndNothingElse)
{
    const QString tools = scratchPath("help-tools");
    QDir(tools).removeRecursively();
    for (const char* name : {"cmake", "ninja", "clang-format", "apt-get", "sudo", "dpkg-query", "dpkg-deb"})
        writeStandIn(tools, name);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", tools + ':' + environment.value("PATH"));
    const std::pair<const char*, const char*> cases[] = {
        {"test", "Usage: ./test [CTEST OPTIONS]\nBuilds everything and runs the tests"},
        {"tools/setup", "Usage: tools/setup [--peers]: installs the missing packages"},
        {"tools/format", "Usage: tools/format [--check]: formats the C++ sources"},
        {"fuzz/run", "Usage: fuzz/run NAME [SECONDS [LIBFUZZER OPTIONS]]: fuzzes one parser"},
        {"bench/run", "Usage: bench/run [NAME...]: builds and runs the benchmarks"},
    };
    for (const auto& [command, usage] : cases) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(sourcePath(command), {"--help"});
        ASSERT_TRUE(process.waitForFinished()) << command;
        const QByteArray output = process.readAll();
        EXPECT_EQ(process.exitCode(), 0) << command << ": " << output.constData();
        EXPECT_TRUE(output.startsWith(usage)) << command << ": " << output.constData();
        EXPECT_FALSE(QFile::exists(tools + "/acted")) << command << " ran " << readFile(tools + "/acted").constData();
        QFile::remove(tools + "/acted");
    }

    // ./run needs the client built to give its options, and says first what it does itself.
    const QString copy = scratchPath("help-run");
    QDir(copy).removeRecursively();
    QDir().mkpath(copy + "/build");
    ASSERT_TRUE(QFile::copy(sourcePath("run"), copy + "/run"));
    writeStandIn(copy, "build/build.ninja");
    writeStandIn(copy, "tools/setup");
    writeStandIn(copy, "build/bin/mirvala", "Usage: mirvala [options] [LINK]\\n");
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(copy + "/run", {"--help"});
    ASSERT_TRUE(run.waitForFinished());
    const QByteArray output = run.readAll();
    EXPECT_EQ(run.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.startsWith("Usage: ./run [options] [LINK]\nBuilds the client and opens it. Unless a portal is "
                                  "named, it first starts the local stand-ins"))
        << output.constData();
    EXPECT_TRUE(output.endsWith("The client's own options:\n\nUsage: mirvala [options] [LINK]\n"))
        << output.constData();
}

// ./run makes the local servers' settings with a new secret the first time. On a full disk it left an empty file,
// which every later run took for the settings: the servers and the client ran with no secret at all.
TEST(Programs, RunLeavesNoSettingsWithoutTheirSecretWhenTheDiskIsFull)
{
    const QString copy = scratchPath("full-run");
    QDir(copy).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(copy + "/build"));
    ASSERT_TRUE(QFile::copy(sourcePath("run"), copy + "/run"));
    for (const char* name : {"build/build.ninja", "tools/setup", "tools-bin/cmake", "build/bin/mirvala"})
        writeStandIn(copy, name);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", copy + "/tools-bin:" + environment.value("PATH"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    {
        const FullDisk full;
        run.start(copy + "/run");
        ASSERT_TRUE(run.waitForFinished());
    }
    const QString settings = copy + "/build/local/settings.ini";
    EXPECT_NE(run.exitCode(), 0) << run.readAll().constData();
    EXPECT_FALSE(QFile::exists(settings)) << readFile(settings).constData();
    EXPECT_EQ(QDir(copy + "/build/local").entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST(Programs, TheServersRefuseWhatTheyCannotRead)
{
    const std::tuple<QStringList, int, const char*> cases[] = {
        {{"--colour"}, 2, "Unknown option"},
        {{"--data"}, 2, "Missing value"},
        {{"--data", ""}, 2, "--data names no folder"},
        {{"data"}, 2, "unexpected argument data"},
        {{"--settings", "missing.ini"}, 1, "cannot read missing.ini"},
        {{"--settings", ""}, 2, "--settings names no file"},
        // The video that the media plug-in would share, which otherwise fails only at the first sharing.
        {{"--plugins", "--plugin-file", "missing.mp4"}, 1, "cannot read the plug-in file missing.mp4"},
        {{"--plugin-file", QDir::tempPath()}, 1, "cannot read the plug-in file"},
    };
    for (const auto& [arguments, exitCode, message] : cases) {
        QProcess servers;
        servers.setProcessChannelMode(QProcess::MergedChannels);
        servers.start(programPath("mirvala-devserver"),
                      QStringList{"--any-ports", "--data", scratchPath("refusing-servers")} + arguments);
        const bool finished = servers.waitForFinished(10'000);
        if (!finished) {
            servers.kill();
            servers.waitForFinished();
        }
        const QByteArray output = servers.readAll();
        EXPECT_TRUE(finished) << message;
        EXPECT_EQ(servers.exitCode(), exitCode) << message;
        EXPECT_TRUE(output.contains(message)) << output.constData();
    }
}

// As from `curl ADDRESS | mirvala --launch -`, whose reply comes over the network in pieces.
TEST(Programs, ALaunchFileThatArrivesOnStandardInputInPiecesIsReadWhole)
{
    const QByteArray launch = R"({"meetingid": "100001", "portalIP": "127.0.0.1", "portalPort": "8080",
                                  "userName": "Eve", "userrole": "normal"})";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    QProcess client;
    client.setProcessEnvironment(environment);
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(programPath("mirvala"), {"--launch", "-", "--data", scratchPath("piecemeal-client")});
    ASSERT_TRUE(client.waitForStarted());
    client.write(launch.first(20));
    ASSERT_TRUE(client.waitForBytesWritten());
    // Long enough for the client to have read the first piece by itself.
    QThread::msleep(500);
    client.write(launch.sliced(20));
    client.closeWriteChannel();
    ASSERT_TRUE(client.waitForFinished());
    const QByteArray output = client.readAll();
    // Past every check of the launch file, the client stops only for want of a display.
    EXPECT_EQ(client.exitCode(), 1) << output.constData();
    EXPECT_TRUE(output.contains("no display")) << output.constData();
}

TEST(Programs, TheLinkThatTheServersPrintLeadsTheClientIntoTheirClass)
{
    ServersProgram servers(scratchPath("servers"));
    ClientProgram client;
    const QJsonDocument announcement = servers.announcement();
    ASSERT_FALSE(announcement.isNull());
    for (const char* server : {"portal", "conference", "media", "documents"})
        EXPECT_GT(announcement[server].toInt(), 0) << server;

    QByteArray log;
    client.start(programPath("mirvala"), {announcement["links"]["attendee"].toString()});
    EXPECT_EVENTUALLY((log += client.readAllStandardError()).contains("meetingName:Geometry: Triangles"))
        << log.constData();
}

// Every user of the computer reads every process's arguments, and a link holds the class's key.
TEST(Programs, TheClientHidesTheKeyOfItsLinkFromTheOtherUsersOfTheComputer)
{
    ServersProgram servers(scratchPath("servers"));
    ClientProgram client;
    const QJsonDocument announcement = servers.announcement();
    ASSERT_FALSE(announcement.isNull());

    const QString key = "key-of-the-class-4711";
    const QString link = announcement["links"]["attendee"].toString().replace(",,", "," + key + ",");
    QByteArray log;
    client.start(programPath("mirvala"), {"--device", "phone", link});
    ASSERT_EVENTUALLY((log += client.readAllStandardError()).contains("getMeetingInfo_onLoad"));
    ASSERT_EQ(client.state(), QProcess::Running);
    const QByteArray arguments = procFile(QString("/proc/%1/cmdline").arg(client.processId()));
    EXPECT_TRUE(arguments.contains("--device")) << arguments.constData();
    EXPECT_FALSE(arguments.contains(key.toUtf8()));
}

// A school's start menu may hand the client's log to a program that keeps it, and that program may have failed to
// start or ended already. Without a reader for its log the client must still open its class, not end at its first
// line.
TEST(Programs, AClientWhoseLogNobodyReadsStillOpensItsClass)
{
    ServersProgram servers(scratchPath("servers"));
    const QJsonDocument announcement = servers.announcement();
    ASSERT_FALSE(announcement.isNull());
    int logPipe[2];
    ASSERT_EQ(::pipe2(logPipe, O_CLOEXEC), 0);
    ::close(logPipe[0]);
    ClientProgram client;
    client.setStandardOutputFile(QProcess::nullDevice());
    // Started from a desktop, a program gets the system's way with a pipe that nobody reads: it is ended.
    client.setChildProcessModifier([writeEnd = logPipe[1]] {
        ::dup2(writeEnd, STDERR_FILENO);
        ::signal(SIGPIPE, SIG_DFL);
    });
    client.start(programPath("mirvala"), {"--device", "phone", announcement["links"]["attendee"].toString()});
    ::close(logPipe[1]);
    ASSERT_TRUE(client.waitForStarted());

    settle(3s);
    ASSERT_EQ(client.state(), QProcess::Running) << "exit status " << client.exitStatus();
    // Asked to end, it says so in its log, and leaves the class as it always does.
    ::kill(pid_t(client.processId()), SIGTERM);
    ASSERT_TRUE(client.waitForFinished(20000));
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 0);
}

// A program started with its log closed, as some start menus and services start theirs, gets the next descriptor it
// opens in the log's place, and wrote its log into that: on a desktop into its connection to the display, whose
// window then stayed blank. The log goes nowhere instead.
TEST(Programs, AClientStartedWithoutALogWritesItsLogIntoNothingElse)
{
    ServersProgram servers(scratchPath("servers"));
    const QJsonDocument announcement = servers.announcement();
    ASSERT_FALSE(announcement.isNull());
    ClientProgram client;
    client.setStandardOutputFile(QProcess::nullDevice());
    client.setChildProcessModifier([] {
        ::close(STDIN_FILENO);
        ::close(STDERR_FILENO);
    });
    client.start(programPath("mirvala"), {"--device", "phone", announcement["links"]["attendee"].toString()});
    ASSERT_TRUE(client.waitForStarted());
    settle(2s);
    ASSERT_EQ(client.state(), QProcess::Running);

    for (const int descriptor : {STDIN_FILENO, STDERR_FILENO}) {
        const QString standard = QString("/proc/%1/fd/%2").arg(client.processId()).arg(descriptor);
        EXPECT_EQ(QFileInfo(standard).symLinkTarget(), QString("/dev/null")) << descriptor;
    }
    ::kill(pid_t(client.processId()), SIGTERM);
    ASSERT_TRUE(client.waitForFinished(20000));
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 0);
}

// The servers started again on other ports still play the recording that an earlier run named.
TEST(Programs, TheRecordPlayerFileOfAnEarlierRunNamesTheServersOfThisOne)
{
    const QString data =
        dataWithAnEarlierPlayerFile("restarted-servers", R"({"meetingid": "100001", "portalIP": "127.0.0.1",
                          "portalPort": "1", "userName": "Viewer", "streamNameOfRecord": "100001_20261228"})");
    ServersProgram servers(data);
    const QJsonDocument announcement = servers.announcement();
    ASSERT_FALSE(announcement.isNull());
    for (const char* name : {"/player.json", "/player-en.json"}) {
        const QJsonObject player =
            QJsonDocument::fromJson(readFile(announcement["launchFiles"].toString() + name)).object();
        EXPECT_EQ(player["portalPort"].toString(), QString::number(announcement["portal"].toInt())) << name;
        EXPECT_EQ(player["meetingid"].toString(), "100001") << name;
        EXPECT_EQ(player["streamNameOfRecord"].toString(), "100001_20261228") << name;
    }
    EXPECT_EQ(QJsonDocument::fromJson(readFile(data + "/launch/player-en.json"))["language"].toString(), "1");
}

/// The portal's list of the demo class's recordings, as the record list asks for it.
QString listedRecordings(DevServer& servers)
{
    QObject owner;
    std::optional<http::Response> answer;
    http::post(&owner, servers.portal().http().url("/qz/meeting/findMeetingDescById.do"),
               {{"meetingNumber", Portal::DEMO_CLASS}}, [&](const http::Response& response) { answer = response; });
    EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }));
    return answer ? answer->text() : QString();
}

/// Reports a recording of the demo class as a teacher's client does, signed; gives the portal's status.
int reportRecording(DevServer& servers, const QString& configFile, const QString& name = "Geometry: Triangles")
{
    const QString timestamp = "1798909341400";
    QObject owner;
    std::optional<http::Response> answer;
    http::post(&owner, servers.portal().http().url(MeetingDesk::RECORD_REPORT),
               {{"siteID", "demo"},
                {"meetingID", Portal::DEMO_CLASS},
                {"timestamp", timestamp},
                {"authId", portalSignature({"demo", Portal::DEMO_CLASS, timestamp})},
                {"meetingName", name},
                {"configFile", configFile},
                {"startTime", "2027-01-01 12:00:00"}},
               [&](const http::Response& response) { answer = response; });
    EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }));
    return answer ? answer->status : 0;
}

// A class recorded yesterday is still in the portal's list of recordings after the servers were started again.
TEST(Programs, ServersStartedAgainStillListTheRecordingsOfEarlierRuns)
{
    const QString data = scratchPath("recording-list-servers");
    QDir(data).removeRecursively();
    {
        DevServer servers(data, Ports::any());
        ASSERT_EQ(reportRecording(servers, "100001_2_noon.xml"), 200);
        EXPECT_TRUE(listedRecordings(servers).contains("100001_2_noon.xml"));
    }
    DevServer servers(data, Ports::any());
    const QString list = listedRecordings(servers);
    EXPECT_EQ(list.count("<configFile>100001_2_noon.xml</configFile>"), 1) << list.toStdString();
    EXPECT_TRUE(list.contains("<meetingName>Geometry: Triangles</meetingName>")) << list.toStdString();
    EXPECT_TRUE(list.contains("<startTime>2027-01-01 12:00:00</startTime>")) << list.toStdString();
}

// A stored list that cannot be read, as one cut short or edited by hand, is set aside for whoever mends it and not
// written over by the next report; within a list that can be read, only the entries that name no recording go.
TEST(Programs, ServersSetAsideAStoredListOfRecordingsThatTheyCannotRead)
{
    const QByteArray cut = R"([{"meetingNumber":"100001","name":"Algebra","configFile":"100001_1_morning.xml")";
    const QByteArray mixed = R"([7, {"meetingNumber":"100001","name":"Algebra"},
        {"meetingNumber":"100001","name":"Algebra","configFile":"100001_1_morning.xml","startTime":""}])";
    for (const QByteArray& stored : {cut, mixed}) {
        const QString data = scratchPath("damaged-recording-list-servers");
        QDir(data).removeRecursively();
        QDir().mkpath(data + "/portal");
        QFile file(data + "/portal/recordings.json");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(stored) == stored.size());
        file.close();
        {
            DevServer servers(data, Ports::any());
            ASSERT_EQ(reportRecording(servers, "100001_2_noon.xml"), 200);
        }
        DevServer servers(data, Ports::any());
        const QString list = listedRecordings(servers);
        EXPECT_TRUE(list.contains("100001_2_noon.xml")) << list.toStdString();
        if (stored == cut) {
            ASSERT_TRUE(QFile::exists(data + "/portal/recordings.json.damaged"));
            EXPECT_EQ(readFile(data + "/portal/recordings.json.damaged"), cut);
        } else {
            EXPECT_TRUE(list.contains("100001_1_morning.xml")) << list.toStdString();
            EXPECT_FALSE(QFile::exists(data + "/portal/recordings.json.damaged"));
        }
    }
}

// A run that cannot write its launch files whole, here as on a full disk, stops with the reason and leaves the files of
// the run before: the recording that they name is played again once the servers start with room to write.
TEST(Programs, ServersThatCannotWriteTheirLaunchFilesKeepTheRecordingThatTheyName)
{
    const QByteArray earlier = R"({"meetingid": "100001", "portalPort": "1", "streamNameOfRecord": "100001_20261228"})";
    const QString data = dataWithAnEarlierPlayerFile("full-disk-servers", earlier);

    QProcess full;
    full.setChildProcessModifier([] {
        // Enough for the earlier file, too little for any launch file in full.
        const rlimit size{.rlim_cur = 200, .rlim_max = 200};
        ::setrlimit(RLIMIT_FSIZE, &size);
        ::signal(SIGXFSZ, SIG_IGN);
    });
    full.start(programPath("mirvala-devserver"), {"--any-ports", "--data", data});
    ASSERT_EVENTUALLY(full.state() == QProcess::NotRunning || full.canReadLine());
    const bool ranOn = full.state() != QProcess::NotRunning;
    full.kill();
    full.waitForFinished();
    EXPECT_FALSE(ranOn) << "the servers ran on without their launch files";
    EXPECT_TRUE(full.readAllStandardError().contains("cannot write the launch file")) << "no reason given";
    EXPECT_EQ(readFile(data + "/launch/player.json"), earlier);
    EXPECT_EQ(QDir(data + "/launch").entryList(QDir::Files), QStringList{"player.json"}) << "half-written files";

    ServersProgram servers(data);
    const QJsonDocument announcement = servers.announcement();
    ASSERT_FALSE(announcement.isNull());
    for (const char* name : {"/player.json", "/player-en.json"}) {
        const QString path = data + "/launch" + name;
        const QJsonObject player = QJsonDocument::fromJson(readFile(path)).object();
        EXPECT_EQ(player["streamNameOfRecord"].toString(), "100001_20261228") << name;
        EXPECT_EQ(player["portalPort"].toString(), QString::number(announcement["portal"].toInt())) << name;
        // It holds the class's keys, as the other launch files do.
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        EXPECT_EQ(QFile::permissions(path) & others, QFile::Permissions()) << name;
    }
}

// A data folder named from where the servers were started, as `--data here` in a terminal.
TEST(Programs, ServersGivenARelativeDataFolderStoreWhatIsUploadedInIt)
{
    const QString started = scratchPath("relative-data-servers");
    QDir(started).removeRecursively();
    QDir().mkpath(started);
    ServersProgram servers("data", started);
    const QJsonDocument announcement = servers.announcement();
    ASSERT_FALSE(announcement.isNull());
    const QString data = started + "/data";
    EXPECT_EQ(announcement["launchFiles"].toString(), data + "/launch");
    EXPECT_TRUE(QFile::exists(data + "/launch/webnew-host.json"));

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(40, 30, QImage::Format_RGB32).save(&buffer, "PNG");
    const QByteArray description = "<recordXML><fileName>100001_2_noon.xml</fileName><content><a/></content>"
                                   "</recordXML>";

    QObject owner;
    std::map<QString, http::Response> answers;
    const auto keep = [&](const QString& what) {
        return [&answers, what](const http::Response& response) { answers[what] = response; };
    };
    const auto address = [&](const QString& path) {
        return http::address("127.0.0.1", announcement["documents"].toInt(), path);
    };
    http::upload(&owner, address("/DocSharing/fileupload"),
                 {.fields = {{"meetingid", "100001"}, {"tabid", "12"}}, .fileName = "board.png", .content = png}, {},
                 keep("document"));
    http::upload(&owner, address("/DocSharing/mediaupload"),
                 {.fields = {{"filename", "song.mp3"}, {"size", QString::number(png.size())}},
                  .fileName = "song.mp3",
                  .content = png},
                 {}, keep("media"));
    http::post(&owner, address("/DocSharing/xmlStream"), "text/xml", description, keep("recording"));
    http::post(&owner, address("/DocSharing/logUpload"),
               {{"meetingid", "100001"}, {"fileName", "1002_5_noon.log"}, {"data", "a line"}}, keep("log"));
    ASSERT_EVENTUALLY(answers.size() == 4);
    for (const auto& [what, answer] : answers)
        EXPECT_EQ(answer.status, 200) << what.toStdString();

    // Each is served back from the folder that it was stored in.
    const auto accepted = XmlElement::parse(answers["document"].body);
    ASSERT_TRUE(accepted);
    http::get(&owner, QUrl(accepted->value("filepath")), keep("converted"));
    http::get(&owner, QUrl(answers["media"].text()), keep("song"));
    http::get(&owner, address("/DocSharing/data/100001/100001_2_noon.xml"), keep("description"));
    ASSERT_EVENTUALLY(answers.size() == 7);
    EXPECT_EQ(answers["converted"].body, png);
    EXPECT_EQ(answers["song"].body, png);
    EXPECT_TRUE(answers["description"].body.contains("<a/>")) << answers["description"].body.constData();
    EXPECT_EQ(readFile(data + "/documents/logs/100001/1002_5_noon.log"), "a line");
}

// A class's log that no longer fits on the disk is refused, so that the client sends it again, and not acknowledged.
TEST(Programs, ServersTellALogUploadThatFindsTheDiskFullThatItFailed)
{
    const QString data = scratchPath("full-log-servers");
    QDir(data).removeRecursively();
    constexpr rlim_t ROOM = 1 << 20;
    QProcess servers;
    servers.setChildProcessModifier([] {
        const rlimit size{.rlim_cur = ROOM, .rlim_max = ROOM};
        ::setrlimit(RLIMIT_FSIZE, &size);
        ::signal(SIGXFSZ, SIG_IGN);
    });
    const auto cleanUp = qScopeGuard([&] {
        servers.kill();
        servers.waitForFinished();
    });
    servers.start(programPath("mirvala-devserver"), {"--any-ports", "--data", data});
    ASSERT_EVENTUALLY(servers.canReadLine());
    const QJsonDocument announcement = QJsonDocument::fromJson(servers.readLine());

    QObject owner;
    const auto upload = [&](const QByteArray& lines) {
        std::optional<http::Response> answer;
        http::post(&owner, http::address("127.0.0.1", announcement["documents"].toInt(), "/DocSharing/logUpload"),
                   {{"meetingid", "100001"}, {"fileName", "1002_5_noon.log"}, {"data", lines}},
                   [&](const http::Response& response) { answer = response; });
        EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }));
        return answer ? answer->status : 0;
    };
    EXPECT_EQ(upload(QByteArray(ROOM - 100, 'a')), 200);
    EXPECT_EQ(upload(QByteArray(200, 'b')), 500);
    // What did fit of the refused upload is not left behind as a torn line.
    const QByteArray kept = readFile(data + "/documents/logs/100001/1002_5_noon.log");
    EXPECT_EQ(kept.size(), ROOM - 100);
    EXPECT_FALSE(kept.contains('b'));
}

// A school that runs the servers every day keeps one copy of the documents that they prepare for the demo class.
TEST(Programs, ServersStartedAgainKeepOneCopyOfTheirPreparedDocuments)
{
    const QString data = scratchPath("prepared-documents");
    QDir(data).removeRecursively();
    const auto storedFiles = [&] {
        QStringList files;
        QDirIterator found(data + "/documents", QDir::Files, QDirIterator::Subdirectories);
        while (found.hasNext())
            files << found.next();
        return files;
    };
    for (int run = 1; run <= 3; ++run) {
        ServersProgram servers(data);
        ASSERT_FALSE(servers.announcement().isNull());
        EXPECT_EQ(storedFiles().size(), 6) << "run " << run;
    }
}

// Xvfb's OpenGL is drawn on the CPU, as on a machine without a graphics driver. The software renderer left most of a
// window on a monitor scaled below 100% unpainted, and OpenGL on the CPU draws there.
TEST(Programs, WhereOpenGlIsDrawnOnTheCpuTheDesktopDrawsWithTheSoftwareRendererUnlessAMonitorIsScaledBelowOne)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1", "the windows draw with the software renderer"},
        {"1.5", "the windows draw with the software renderer"},
        {"0.75", "and kept on a monitor scaled to 0.75"},
    };
    for (const auto& [scale, choice] : cases) {
        SCOPED_TRACE(scale);
        QProcess display, servers, client;
        const auto cleanUp = qScopeGuard([&] {
            for (QProcess* process : {&client, &servers, &display}) {
                process->kill();
                process->waitForFinished();
            }
        });
        display.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1440x900x24"});
        ASSERT_EVENTUALLY(display.canReadLine());
        const QString number = QString::fromLatin1(display.readLine().trimmed());
        servers.start(programPath("mirvala-devserver"), {"--any-ports", "--data", scratchPath("renderer-servers")});
        ASSERT_EVENTUALLY(servers.canReadLine());
        const QJsonDocument announcement = QJsonDocument::fromJson(servers.readLine());
        QJsonObject launch =
            QJsonDocument::fromJson(readFile(announcement["launchFiles"].toString() + "/webnew-normal-en.json"))
                .object();
        launch["logLevel"] = "info";

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable :
             {"QT_QPA_PLATFORM", "QT_QUICK_BACKEND", "QSG_RHI_BACKEND", "QT_SCREEN_SCALE_FACTORS"})
            environment.remove(variable);
        environment.insert("DISPLAY", ":" + number);
        environment.insert("QT_SCALE_FACTOR", scale);
        client.setProcessEnvironment(environment);
        QByteArray log;
        client.start(programPath("mirvala"),
                     {"--data", scratchPath("renderer-client"), "--launch",
                      writeScratchFile("renderer-launch.json", QJsonDocument(launch).toJson())});
        EXPECT_EVENTUALLY((log += client.readAllStandardError()).contains("join conf success")) << log.constData();
        EXPECT_TRUE(log.contains(choice)) << log.constData();
        EXPECT_EQ(client.state(), QProcess::Running);
    }
}

// A stand-in of the capture plug-in that is killed takes its capture along, rather than leaving it to publish a
// screen into the class for good.
TEST(Programs, APlugInStandInThatIsKilledLeavesNoCaptureRunning)
{
    LocalServers classServers;
    QTcpServer probes[3];
    QStringList lines{"[plugins]"};
    for (const auto& [probe, key] : {std::pair(&probes[0], "mediaPort"), std::pair(&probes[1], "capturePort"),
                                     std::pair(&probes[2], "recordPort")}) {
        probe->listen(QHostAddress::LocalHost);
        lines << QString("%1 = %2").arg(key).arg(probe->serverPort());
    }
    const quint16 capturePort = probes[1].serverPort();
    for (QTcpServer& probe : probes)
        probe.close();

    QProcess plugins;
    QList<qint64> children;
    const auto cleanUp = qScopeGuard([&] {
        plugins.kill();
        plugins.waitForFinished();
        for (const qint64 child : children)
            ::kill(pid_t(child), SIGKILL);
    });
    plugins.start(programPath("mirvala-devserver"),
                  {"--any-ports", "--plugins", "--data", scratchPath("plugin-servers"), "--settings",
                   writeScratchFile("plugin-ports.ini", lines.join('\n').toUtf8())});
    ASSERT_EVENTUALLY(plugins.canReadLine());

    PluginSocket socket(PluginSocket::loopback(capturePort), Log("test"));
    Recorder replies(socket, PluginSocket::REPLY);
    socket.open();
    ASSERT_EVENTUALLY(socket.connected());
    socket.sendCommand(WS_CMD_SS_START, PluginSocket::textBody(classServers.media().url() + "/qzMedia/screen"));
    ASSERT_EVENTUALLY(!replies.empty());
    ASSERT_EQ(replies[0].code, WS_RES_SS_START_SUC);
    ASSERT_TRUE(classServers.media().isPublished("screen"));
    children = childrenOf(plugins.processId());

    plugins.terminate();
    ASSERT_TRUE(plugins.waitForFinished());
    EXPECT_EVENTUALLY(!classServers.media().isPublished("screen"));
    for (const qint64 child : children)
        EXPECT_FALSE(runs(child)) << "process " << child;
}

} // namespace
} // namespace mirvala::test
