// A recorded lesson from a desktop host to a desktop pupil, a phone and a pad goes through the faults of real servers
// and networks and comes back by itself: the same roster, tabs, drawing, vote and clock everywhere, sound and picture
// both ways, and a recording that goes on or says that it has ended.
#include "BoardPictures.h"
#include "devserver/portal/MeetingDesk.h"
#include "protocol/RCConst.h"
#include "runtime/Http.h"
#include "runtime/Texts.h"
#include "streaming/MediaTime.h"
#include "streaming/TestSignals.h"
#include "support/Environment.h"
#include "support/TcpRelay.h"
#include "support/ui/Lesson.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <condition_variable>
#include <csignal>
#include <thread>

namespace mirvala::test {
namespace {

constexpr QRgb RED = 0xFF0000;
constexpr double TONE = testsignals::MICROPHONE_PITCHES[0], PIAS_TONE = testsignals::MICROPHONE_PITCHES[1];
/// Dora's and Pat's microphones have pitches of their own: two tones of one pitch can cancel out at a listener. A
/// tone of whole cycles in each 20 ms speech frame (a multiple of 50 Hz) comes out of a Speex decoder that joins the
/// stream late clipped to full scale, drowning the others, so neither is one.
constexpr double DORAS_TONE = 770, PATS_TONE = 530;
constexpr QPointF ON_BOARD{0.5, 0.4};
/// Four clients that connect anew to a media server, on a machine that runs other tests beside, take a while: every
/// pair has seen and heard each other within this time, or the lesson has failed.
constexpr Millis MEDIA_BACK = 60s;
/// A lesson that has not ended by then hangs somewhere: it is ended with what it was doing, well before the runner's
/// own limit would end it without a word.
constexpr Millis LESSON_LIMIT = 300s;

/// What a member shows of the class, in a form that can be compared between members and between frames.
struct Shown {
    QStringList roster; ///< sorted, without spaces and without the "(me)" of the member's own row
    QStringList tabs;   ///< "KIND ID TITLE", sorted
    QString shownTab;   ///< "KIND ID"

    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& shown)
{
    return out << "roster " << shown.roster.join(", ").toStdString() << "; tabs " << shown.tabs.join(", ").toStdString()
               << "; showing " << shown.shownTab.toStdString();
}

/// The clock's "hh:mm:ss" in seconds; -1 for anything else.
int seconds(const QString& clock)
{
    const QStringList parts = clock.trimmed().split(':');
    if (parts.size() != 3)
        return -1;
    return parts[0].toInt() * 3600 + parts[1].toInt() * 60 + parts[2].toInt();
}

/// Ends the process when a lesson runs past its limit, saying at which step it was. The client processes end with
/// it, as their commands stop coming.
class Watchdog {
public:
    explicit Watchdog(Millis limit)
        : m_thread([this, limit] {
              std::unique_lock lock(m_mutex);
              if (m_ended.wait_for(lock, limit, [this] { return m_done; }))
                  return;
              std::cerr << "The lesson has run for " << limit.count() / 1000 << " s and is ended, at: " << m_step
                        << std::endl;
              std::_Exit(1);
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_one();
        m_thread.join();
    }

    void step(const std::string& what)
    {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::lock_guard lock(m_mutex);
        m_step = (test ? std::string(test->name()) + ", " : std::string()) + what;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::string m_step = "starting the clients";
    std::thread m_thread;
};

class DesktopFaults : protected Watchdog, public Lesson {
protected:
    DesktopFaults() : DesktopFaults(QString()) {}
    /// The desktops open the frame of this customer; the default one is the newer frame.
    explicit DesktopFaults(const QString& customer) : Watchdog(LESSON_LIMIT), m_customer(customer)
    {
        setTextLocale("en_US");
        // The host's link to the conference server, and both of Dora's, go through networks that tests can spoil.
        demoClass().setParameter("autoOpenStream", "true");
        demoClass().setParameter("serverPort", QString::number(hostLine.port()));
        host = startDesktop("host", "Teacher");
        demoClass().parameters.pop_back();
        for (const char* name : {"serverPort", "mediaServerPort", "recordServerPort"})
            demoClass().setParameter(name, QString::number(name[0] == 's' ? conferenceLine.port() : mediaLine.port()));
        dora = startDesktop("normal", "Dora", {pitchOption(DORAS_TONE)});
        demoClass().parameters.clear();
        demoClass().setParameter("autoOpenStream", "true");
        pia = &enterPupil("Pia");
        pat = &enterPupil("Pat", {"--device=pad", pitchOption(PATS_TONE)});
        members = {host, dora, pia, pat};
        names = {{host, "Teacher"}, {dora, "Dora"}, {pia, "Pia"}, {pat, "Pat"}};
        tones = {{host, TONE}, {dora, DORAS_TONE}, {pia, PIAS_TONE}, {pat, PATS_TONE}};

        teach();
    }
    ~DesktopFaults() override { step("closing the clients"); }

    /// A desktop client of the default frame, in the classroom, past the device guide of its first start. Its user
    /// keeps the same id when it comes back.
    Client* startDesktop(const QString& role, const QString& name, const QStringList& options = {})
    {
        const bool firstStart = !m_launches.contains(name);
        if (firstStart) {
            m_dataFolders[name] = scratchPath(QUuid::createUuid().toString(QUuid::Id128));
            const QString file = scratchPath(QUuid::createUuid().toString(QUuid::Id128) + ".json");
            QFile out(file);
            out.open(QIODevice::WriteOnly);
            out.write(servers.portal().launch({.role = role,
                                               .userName = name,
                                               .customer = m_customer,
                                               .english = true,
                                               .userId = QString::number(7100 + m_launches.size())}));
            m_launches[name] = file;
        }
        Client& client = *m_desktops.emplace_back(std::make_unique<Client>(
            servers, QStringList{"--launch", m_launches[name], "--data=" + m_dataFolders[name]} + options));
        client.waitFor("middleGroup");
        // The device guide comes two seconds after the classroom, and again on later starts if it was skipped.
        client.advanceClock(2500ms);
        if (firstStart)
            client.waitFor("skipButton");
        else
            settle(500ms);
        if (client.has("skipButton"))
            client.tap("skipButton");
        return &client;
    }

    static QString pitchOption(double hertz) { return "--microphone-pitch=" + QString::number(hertz); }

    /// The node ids of the server's roster.
    QList<qint32> nodes() { return conference().rowIds(RCConst_E::CONFERENCE_OBJ_ROSTER_ID); }

    /// A member whose link went silent keeps showing the class as it was until he is back, so what he shows means
    /// something only once the server has dropped his old node and taken him in under a new one.
    bool isBackUnderANewNode(const QList<qint32>& before)
    {
        const QList<qint32> now = nodes();
        return now.size() == before.size() &&
               std::ranges::count_if(now, [&](qint32 node) { return !before.contains(node); }) == 1;
    }

    /// Both of Dora's lines fall silent until she gives the link up; let go, they bring her back into the class under
    /// a new node, with what the others show.
    void silenceDoraUntilSheComesBack()
    {
        const QList<qint32> nodesBefore = nodes();
        silenceDoraUntilSheTriesAnew({&conferenceLine, &mediaLine});
        settle(2s);
        conferenceLine.setSilent(false);
        mediaLine.setSilent(false);
        EXPECT_EVENTUALLY(isBackUnderANewNode(nodesBefore));
        expectOneClass();
    }

    /// Dora's lines fall silent, and stay so until her program has given the conference link up and tries anew.
    void silenceDoraUntilSheTriesAnew(std::initializer_list<TcpRelay*> lines)
    {
        for (TcpRelay* line : lines)
            line->setSilent(true);
        const int links = conferenceLine.acceptedCount();
        dora->advanceClock(65s);
        EXPECT_EVENTUALLY(conferenceLine.acceptedCount() > links || (dora->advanceClock(5s), false))
            << "she has given the link up and tries anew";
    }

    /// The host draws on a whiteboard, opens his camera and Dora's, records, starts the clock and asks a question;
    /// Pia turns to her second microphone.
    void teach()
    {
        step("teaching");
        pia->tap("videoTab");
        pia->tap("videoSettings");
        pia->tap("micList/next");
        pia->tap("closeSettings");

        host->tap("whiteboard");
        for (Client* member : members)
            ASSERT_EVENTUALLY(member->has(BOARD));
        host->hover("brush_collection");
        host->tap("brush_button");
        host->drag(BOARD, {ON_BOARD - QPointF(0.1, 0.05), ON_BOARD, ON_BOARD + QPointF(0.1, 0.05)});

        // The class opens every camera.
        ASSERT_EVENTUALLY(host->call("livePicture", {{"user", "Teacher"}}).isObject());
        host->tap("record");
        ASSERT_TRUE(host->property("record", "selected").toBool()) << "the recording has begun";

        startTheClock();

        openVote();
        host->waitFor("RCVote/card0");
        host->advanceClock(1s);
        host->hover("RCVote/card0");
        host->tap("RCVote/card0/publishButton");
        host->waitFor("RCVote/stopButton");
        host->tap("RCVote/hideButton");
        dora->waitFor("RCVoteStudent/choice0");

        expected = {"Dora", "Pat", "Pia", "Teacher(host)"};
        SCOPED_TRACE("before any fault");
        ASSERT_NO_FATAL_FAILURE(expectOneClass());
        before = shownBy(*host);
    }

    Shown shownBy(Client& member)
    {
        if (member.has("MobileTabArea"))
            member.tap("userTab");
        Shown shown;
        for (QString row : member.texts("row/userName"))
            shown.roster.append(row.remove("(me)").remove(' '));
        shown.roster.sort();
        const QJsonObject tabs = member.call("groupTabs").toObject();
        for (const QJsonValue tab : tabs["tabs"].toArray())
            shown.tabs.append(tab.toString());
        shown.shownTab = tabs["shown"].toString();
        return shown;
    }

    /// Every member shows the expected roster, each name once, the host's tabs and its drawing, the vote and the
    /// clock; sound and picture go both ways, and the recording goes on.
    void expectOneClass()
    {
        step("comparing what every member shows");
        Shown atHost;
        EXPECT_EVENTUALLY((atHost = shownBy(*host)).roster == expected &&
                          (before.tabs.isEmpty() || (atHost.tabs == before.tabs && atHost.shownTab == before.shownTab)))
            << atHost;
        for (Client* member : members) {
            Shown shown;
            EXPECT_EVENTUALLY((shown = shownBy(*member)) == atHost)
                << names[member].toStdString() << " shows " << shown << "\nand the host " << atHost;
            EXPECT_EVENTUALLY(showsColor(*member, ON_BOARD, RED)) << names[member].toStdString();
        }
        step("the vote and the clock");
        expectTheVoteAndTheClock();
        step("sound and picture");
        expectMedia();
        step("the recording");
        expectTheRecording();
        step("after the comparison");
    }

    void expectTheVoteAndTheClock()
    {
        EXPECT_EVENTUALLY(dora->has("RCVoteStudent/choice0"));
        EXPECT_EQ(dora->count("RCVoteStudent"), 1) << "the question is asked once";
        openVote();
        EXPECT_EVENTUALLY(host->has("RCVote/stopButton")) << "the host's vote runs";
        host->tap("RCVote/hideButton");
        if (!host->has("timing"))
            return;
        EXPECT_EVENTUALLY([&] {
            const int atHost = seconds(host->texts("timing").value(0));
            const int atPupil = seconds(dora->property("classTimeLabel", "text").toString());
            return atHost > 0 && atPupil > 0 && std::abs(atHost - atPupil) <= 2;
        }()) << host->texts("timing").join(" ").toStdString()
             << " at the host, " << dora->property("classTimeLabel", "text").toString().toStdString() << " at Dora";
    }

    /// The host starts the class clock where his frame shows him one.
    void startTheClock()
    {
        if (host->has("timing")) {
            host->tap("timing");
            host->tap("startClassButton");
        }
    }

    /// The newer frame has a button for the vote; the classic frame keeps it in its menu.
    void openVote()
    {
        if (!host->has("polling"))
            host->tap("more");
        host->tap(host->has("polling") ? "polling" : "moreMenu/polling");
    }

    void expectMedia()
    {
        for (Client* member : {pia, pat})
            member->tap("videoTab");
        const qint64 since = mediaNowMs();
        // One time for all: a member whose media never come back fails the lesson in that time, not in that time for
        // each of the others.
        const QDeadlineTimer deadline(MEDIA_BACK);
        const auto left = [&] { return Millis(deadline.remainingTime()); };
        for (Client* viewer : members) {
            for (Client* other : members) {
                if (other != viewer) {
                    EXPECT_TRUE(waitUntil([&] { return getsPicture(*viewer, names[other], since); }, left()))
                        << names[other].toStdString() << " at " << names[viewer].toStdString();
                    EXPECT_TRUE(waitUntil([&] { return viewer->hears(tones[other]); }, left()))
                        << names[other].toStdString() << "'s voice at " << names[viewer].toStdString();
                }
            }
        }
    }

    /// Whether a picture that this user's camera takes from now on reaches the viewer.
    static bool getsPicture(Client& viewer, const QString& user, qint64 since)
    {
        const QJsonValue reading = viewer.call("livePicture", {{"user", user}});
        return reading.isObject() && reading["capturedAtMs"].toInteger() > since;
    }

    QFileInfo newestRecording()
    {
        const QFileInfoList files = QDir(QFileInfo(servers.media().recordingPath("x")).path())
                                        .entryInfoList({"*.flv"}, QDir::Files, QDir::Time);
        return files.isEmpty() ? QFileInfo() : files.first();
    }

    /// The recording's description as the document server serves it.
    QString description()
    {
        const QString stream = newestRecording().completeBaseName();
        std::optional<http::Response> answer;
        QObject owner;
        http::get(
            &owner,
            servers.documents().http().url("/DocSharing/data/" + stream.section('_', 0, 0) + '/' + stream + ".xml"),
            [&](const http::Response& r) { answer = r; });
        (void)waitUntil([&] { return answer.has_value(); });
        return answer ? answer->text() : QString();
    }

    /// The newest recording on the media server grows, or the host's recording has ended and the portal knows it.
    void expectTheRecording()
    {
        const QFileInfo recording = newestRecording();
        ASSERT_TRUE(recording.exists()) << "something was recorded";
        const qint64 size = recording.size();
        if (m_recordingEnded)
            return;
        EXPECT_EVENTUALLY([&] {
            if (!host->property("record", "selected").toBool())
                return !servers.portal().http().requests(MeetingDesk::RECORD_REPORT).last().field("endTime").isEmpty();
            return QFileInfo(recording.filePath()).size() > size + 20'000;
        }()) << recording.fileName().toStdString()
             << " stays at " << size << " bytes";
    }

    /// The recording has gone on in a file of its own, under a new name, while the first keeps what it held when the
    /// fault came; the portal lists both parts, the first with its end.
    void expectTheRecordingInTwoParts(const QString& first, qint64 firstSize)
    {
        step("the recording's two parts");
        const QString next = newestRecording().completeBaseName();
        EXPECT_NE(newestRecording().filePath(), first);
        EXPECT_GT(firstSize, 20'000);
        EXPECT_EQ(QFileInfo(first).size(), firstSize);
        const QString firstFile = QFileInfo(first).completeBaseName() + ".xml";
        QStringList listed;
        for (const PortalRecording& recording : servers.portal().recordings())
            listed << recording.configFile;
        EXPECT_EQ(listed, QStringList({firstFile, next + ".xml"}));
        bool firstEnded = false;
        for (const auto& report : servers.portal().http().requests(MeetingDesk::RECORD_REPORT))
            firstEnded = firstEnded || (report.field("configFile") == firstFile && !report.field("endTime").isEmpty());
        EXPECT_TRUE(firstEnded) << "the first part's end is reported";
    }

    void conferenceServerRestarts()
    {
        step("the fault");
        const QString first = newestRecording().filePath();
        servers.conferences().stop();
        EXPECT_EVENTUALLY(conference().memberCount() == 0);
        // The host's channel went with the link, and with it the stream that the media server recorded.
        qint64 firstSize = -1;
        EXPECT_EVENTUALLY([&] {
            const qint64 size = QFileInfo(first).size();
            return std::exchange(firstSize, size) == size || (settle(1s), false);
        }()) << first.toStdString()
             << " goes on growing";
        ASSERT_TRUE(servers.conferences().restart());
        // The desktops try again on their own clocks.
        EXPECT_EVENTUALLY(conference().memberCount() == 4 || (host->advanceClock(5s), dora->advanceClock(5s), false));
        // The server forgot the running vote and the recording with its rows; the host writes them again.
        using namespace RCConst_E;
        QList<qint32> rows;
        EXPECT_EVENTUALLY((rows = conference().rowIds(CONFERENCE_OBJ_TABLE_ID)).contains(VOTE_OBJ_TABLE_ID) &&
                          rows.contains(RECORD_OBJ_TABLE_ID))
            << testing::PrintToString(std::vector<qint32>(rows.begin(), rows.end()));
        expectOneClass();
        expectTheRecordingInTwoParts(first, firstSize);
        // Whoever enters now learns of the vote: Dora's computer starts again, and she is asked the running question.
        dora->kill();
        EXPECT_EVENTUALLY(conference().memberCount() == 3);
        dora = startDesktop("normal", "Dora", {pitchOption(DORAS_TONE)});
        EXPECT_EVENTUALLY(dora->has("RCVoteStudent/choice0"));
        EXPECT_EQ(dora->count("RCVoteStudent"), 1);
        // She finds the tabs, the one shown among them, and the drawing, as the others show them.
        step("a member who enters after the restart");
        const Shown atHost = shownBy(*host);
        Shown atDora;
        EXPECT_EVENTUALLY((atDora = shownBy(*dora)) == atHost)
            << "Dora shows " << atDora << "\nand the host " << atHost;
        EXPECT_FALSE(atHost.tabs.isEmpty());
        EXPECT_EVENTUALLY(showsColor(*dora, ON_BOARD, RED));
    }

    void hostsLinkGoesSilent()
    {
        step("the fault");
        const QList<qint32> nodesBefore = nodes();
        hostLine.setSilent(true);
        const int links = hostLine.acceptedCount();
        host->advanceClock(65s);
        EXPECT_EVENTUALLY(hostLine.acceptedCount() > links || (host->advanceClock(5s), false));
        settle(2s);
        hostLine.setSilent(false);
        // Back, he gets his running vote from the server under his old node id. It is still his own, and does not open
        // over his board as if another had asked it.
        EXPECT_EVENTUALLY(isBackUnderANewNode(nodesBefore));
        expectOneClass();
    }

    Client* host = nullptr;
    Client* dora = nullptr;
    Member* pia = nullptr;
    Member* pat = nullptr;
    QList<Client*> members;
    QHash<Client*, QString> names;
    QHash<Client*, double> tones;
    QStringList expected;
    Shown before;
    TcpRelay conferenceLine{servers.conferences().port()};
    TcpRelay mediaLine{servers.media().port()};
    TcpRelay hostLine{servers.conferences().port()};

    bool m_recordingEnded = false;

private:
    QString m_customer;
    QHash<QString, QString> m_launches;
    QHash<QString, QString> m_dataFolders;
    std::vector<std::unique_ptr<Client>> m_desktops;
};

TEST_F(DesktopFaults, TheMediaServerRestarts)
{
    step("the fault");
    const QString first = newestRecording().filePath();
    servers.media().stop();
    EXPECT_EVENTUALLY(!host->hears(PIAS_TONE) && !pia->hears(TONE));
    const qint64 firstSize = QFileInfo(first).size();
    ASSERT_TRUE(servers.media().listen(servers.media().port()));
    expectOneClass();
    expectTheRecordingInTwoParts(first, firstSize);
    // The second part's description begins with the board.
    EXPECT_EVENTUALLY(description().contains("<type>whiteboard")) << description().toStdString();
}

TEST_F(DesktopFaults, TheConferenceServerRestarts)
{
    conferenceServerRestarts();
}

// Both servers go down together and come back together: every member finds both links again, each on its own wait.
TEST_F(DesktopFaults, TheConferenceAndMediaServersRestartTogether)
{
    step("the fault");
    servers.media().stop();
    servers.conferences().stop();
    EXPECT_EVENTUALLY(conference().memberCount() == 0);
    settle(1s);
    ASSERT_TRUE(servers.media().listen(servers.media().port()));
    ASSERT_TRUE(servers.conferences().restart());
    EXPECT_EVENTUALLY(conference().memberCount() == 4 || (host->advanceClock(5s), dora->advanceClock(5s), false));
    expectOneClass();
}

// The conference server comes back and goes again before a member's next attempt: the attempt after that finds it.
TEST_F(DesktopFaults, TheConferenceServerRestartsTwiceWithinAWait)
{
    step("the fault");
    servers.conferences().stop();
    EXPECT_EVENTUALLY(conference().memberCount() == 0);
    ASSERT_TRUE(servers.conferences().restart());
    settle(300ms);
    servers.conferences().stop();
    settle(300ms);
    ASSERT_TRUE(servers.conferences().restart());
    EXPECT_EVENTUALLY(conference().memberCount() == 4 || (host->advanceClock(5s), dora->advanceClock(5s), false));
    expectOneClass();
}

// Dora's computer holds her program still, for a moment or past the time the server waits for a silent link, and lets
// it go on: she is in the class again and shows what the others show.
TEST_F(DesktopFaults, APupilsProcessStandsStill)
{
    for (const Millis span : {Millis(20s), Millis(95s)}) {
        SCOPED_TRACE(span.count());
        step("the fault of " + std::to_string(span.count()) + " ms");
        ::kill(pid_t(dora->pid()), SIGSTOP);
        settle(span);
        ::kill(pid_t(dora->pid()), SIGCONT);
        EXPECT_EVENTUALLY(conference().memberCount() == 4 || (dora->advanceClock(5s), false));
        expectOneClass();
    }
}

// The network of the school goes for half a minute: the host's link and both of Dora's fall silent at once.
TEST_F(DesktopFaults, EveryLinkGoesSilentAtOnce)
{
    step("the fault");
    for (TcpRelay* line : {&hostLine, &conferenceLine, &mediaLine})
        line->setSilent(true);
    settle(30s);
    for (TcpRelay* line : {&hostLine, &conferenceLine, &mediaLine})
        line->setSilent(false);
    expectOneClass();
}

// The media server restarts while Dora is still finding her way back to the conference server.
TEST_F(DesktopFaults, TheMediaServerRestartsWhileAPupilReconnects)
{
    step("the fault");
    const QList<qint32> nodesBefore = nodes();
    silenceDoraUntilSheTriesAnew({&conferenceLine});
    servers.media().stop();
    settle(1s);
    ASSERT_TRUE(servers.media().listen(servers.media().port()));
    conferenceLine.setSilent(false);
    EXPECT_EVENTUALLY(isBackUnderANewNode(nodesBefore) || (dora->advanceClock(5s), false));
    expectOneClass();
}

// The teacher stops the recording while the conference server is away, and presses it again while it is away once
// more, when his camera has gone with the link and nothing can be recorded: back in the class, the stopped part stays
// ended, and a press records anew.
TEST_F(DesktopFaults, TheConferenceServerRestartsAsTheRecordingStopsAndStarts)
{
    const auto restartAfter = [&](const std::function<void()>& meanwhile) {
        servers.conferences().stop();
        EXPECT_EVENTUALLY(conference().memberCount() == 0);
        meanwhile();
        ASSERT_TRUE(servers.conferences().restart());
        EXPECT_EVENTUALLY(conference().memberCount() == 4 || (host->advanceClock(5s), dora->advanceClock(5s), false));
    };
    step("a stop while the server is away");
    const QString first = newestRecording().filePath();
    restartAfter([&] { host->tap("record"); });
    EXPECT_FALSE(host->property("record", "selected").toBool());
    EXPECT_EVENTUALLY(!servers.portal().http().requests(MeetingDesk::RECORD_REPORT).last().field("endTime").isEmpty());
    const qint64 firstSize = QFileInfo(first).size();
    settle(2s);
    EXPECT_EQ(QFileInfo(first).size(), firstSize) << "the stopped recording stays as it was";

    step("a press while the server is away");
    restartAfter([&] { host->tap("record"); });
    EXPECT_FALSE(host->property("record", "selected").toBool());
    expectOneClass();
    host->tap("record");
    EXPECT_TRUE(host->property("record", "selected").toBool());
    EXPECT_EVENTUALLY(newestRecording().filePath() != first);
    expectTheRecording();
}

TEST_F(DesktopFaults, TheDocumentServerRestarts)
{
    step("the fault");
    servers.documents().http().stop();
    host->drag(BOARD, {{0.3, 0.7}, {0.5, 0.7}, {0.7, 0.7}});
    settle(1s);
    ASSERT_TRUE(servers.documents().http().listen(servers.ports().documents));
    expectOneClass();
    // What the class did while the server was away is in the recording's description all the same.
    EXPECT_EVENTUALLY(description().count("<type>whiteboard") >= 2) << description().toStdString();
}

TEST_F(DesktopFaults, ThePortalRestarts)
{
    step("the fault");
    servers.portal().http().stop();
    settle(1s);
    ASSERT_TRUE(servers.portal().http().listen(servers.ports().portal));
    expectOneClass();
}

// The portal answers with errors while the class goes on, among them to Dora's computer, which starts her program
// again meanwhile: she asks again until it answers, and comes back into the class.
TEST_F(DesktopFaults, ThePortalFailsWhileAPupilsProgramStartsAgain)
{
    step("the fault");
    constexpr char PARAMETERS[] = "/qz/meeting/getMeetingParam.do";
    const qsizetype asked = servers.portal().http().requests(PARAMETERS).size();
    servers.portal().http().failNext(PARAMETERS, 3);
    servers.portal().http().failNext(MeetingDesk::RECORD_REPORT, 3);
    dora->kill();
    EXPECT_EVENTUALLY(conference().memberCount() == 3);
    dora = startDesktop("normal", "Dora", {pitchOption(DORAS_TONE)});
    EXPECT_GE(servers.portal().http().requests(PARAMETERS).size(), asked + 4) << "she has asked again";
    members = {host, dora, pia, pat};
    names[dora] = "Dora";
    tones[dora] = DORAS_TONE;
    expectOneClass();
}

TEST_F(DesktopFaults, APupilsLinkGoesSilent)
{
    step("the fault");
    silenceDoraUntilSheComesBack();
}

TEST_F(DesktopFaults, TheHostsLinkGoesSilent)
{
    hostsLinkGoesSilent();
}

// The teacher shuts his laptop through the break, and the network drops his link meanwhile: opened ten minutes later,
// it finds the link dead at the first keep-alive and comes back into the class, whose clock has counted the break.
TEST_F(DesktopFaults, TheHostsLaptopSleepsThroughABreak)
{
    step("the fault");
    const QList<qint32> nodesBefore = nodes();
    const int counted = seconds(host->texts("timing").value(0));
    hostLine.setSilent(true);
    const int links = hostLine.acceptedCount();
    host->sleep(10min);
    host->advanceClock(8s);
    // Awake, the silence of the break counts at once: a link given up only after another minute of silence would
    // leave him out of his own class meanwhile.
    Millis awake = 8s;
    EXPECT_EVENTUALLY(hostLine.acceptedCount() > links || (host->advanceClock(5s), awake += 5s, false));
    EXPECT_LT(awake, 60s) << "the link was given up only after a minute awake";
    settle(2s);
    hostLine.setSilent(false);
    EXPECT_EVENTUALLY(isBackUnderANewNode(nodesBefore));
    expectOneClass();
    EXPECT_GE(seconds(host->texts("timing").value(0)), counted + 600);
}

// The media server takes Dora's links and stops answering on them, while her conference link stays well: she gives
// the media link up, makes new ones until the server answers again, and sees and hears the class once it does.
TEST_F(DesktopFaults, APupilsMediaServerStopsAnswering)
{
    step("the fault");
    mediaLine.setSilent(true);
    const int links = mediaLine.acceptedCount();
    // Longer than a link may stay silent before it is given up.
    const QDeadlineTimer stalled(30s);
    while (!stalled.hasExpired()) {
        dora->advanceClock(1s);
        settle(500ms);
    }
    EXPECT_GT(mediaLine.acceptedCount(), links) << "she has given the link up and tries anew";
    mediaLine.setSilent(false);
    expectOneClass();
}

TEST_F(DesktopFaults, APupilsLinkIsSlow)
{
    step("the fault");
    conferenceLine.delay(400ms);
    mediaLine.delay(400ms);
    host->drag(BOARD, {{0.3, 0.7}, {0.5, 0.7}, {0.7, 0.7}});
    expectOneClass();
    conferenceLine.delay(0ms);
    mediaLine.delay(0ms);
    expectOneClass();
}

TEST_F(DesktopFaults, TheHostsProcessIsKilled)
{
    step("the fault");
    const QString recording = newestRecording().filePath();
    host->kill();
    expected.removeAll("Teacher(host)");
    EXPECT_EVENTUALLY(conference().memberCount() == 3);
    host = startDesktop("host", "Teacher");
    // The host comes back to a vote under way, and its results open over the board.
    host->waitFor("RCVote/hideButton");
    host->tap("RCVote/hideButton");
    members = {host, dora, pia, pat};
    names[host] = "Teacher";
    tones[host] = TONE;
    expected.append("Teacher(host)");
    expected.sort();
    // The recording ended with the process, and what it holds stays listed at the portal.
    EXPECT_FALSE(host->property("record", "selected").toBool());
    EXPECT_GT(QFileInfo(recording).size(), 20'000);
    EXPECT_EQ(servers.portal().recordings().size(), 1);
    m_recordingEnded = true;
    expectOneClass();
}

// Dora's computer sets its clock an hour forward during the lesson, and later her link is lost and found again.
TEST_F(DesktopFaults, APupilsClockJumpsAnHourForward)
{
    step("the fault");
    dora->stepCalendar(1h);
    host->drag(BOARD, {{0.3, 0.7}, {0.5, 0.7}, {0.7, 0.7}});
    expectOneClass();
    step("and her link goes silent");
    silenceDoraUntilSheComesBack();
}

// The teacher's computer dies while her vote and a quiz run, and another teacher takes the class over from his own
// computer: he finds both running, the pupils keep being asked once, and he can end them for everybody.
TEST_F(DesktopFaults, TheHostsProcessIsKilledDuringAQuizAndAnotherHostTakesOver)
{
    step("a quiz");
    publishPrimeQuiz(*host, "meetingControlBar/more");
    EXPECT_EVENTUALLY((dora->advanceClock(1s), dora->has("QuizMaker/question0")));

    step("the fault");
    host->kill();
    EXPECT_EVENTUALLY(conference().memberCount() == 3);
    host = startDesktop("host", "Helen");
    members = {host, dora, pia, pat};
    names[host] = "Helen";
    tones[host] = TONE;
    expected = {"Dora", "Helen(host)", "Pat", "Pia"};
    m_recordingEnded = true;
    startTheClock();
    EXPECT_EVENTUALLY(host->has("QuizMaker/resultList")) << "the quiz runs on at the new host";
    EXPECT_EQ(dora->count("QuizMaker"), 1) << "Dora is asked the quiz once";

    step("the new host ends the quiz and the vote");
    using namespace RCConst_E;
    host->tap("QuizMaker/publishButton");
    EXPECT_EVENTUALLY(!conference().rowIds(CONFERENCE_OBJ_TABLE_ID).contains(POLL_OBJ_TABLE_ID));
    EXPECT_EVENTUALLY((dora->advanceClock(1s), !dora->has("QuizMaker")));
    // The quiz's results stay open over the new host's board; what everybody shows of the class is compared.
    Shown atHost;
    EXPECT_EVENTUALLY((atHost = shownBy(*host)).roster == expected && atHost.tabs == before.tabs) << atHost;
    for (Client* member : members) {
        Shown shown;
        EXPECT_EVENTUALLY((shown = shownBy(*member)) == atHost) << names[member].toStdString() << " shows " << shown;
    }
    EXPECT_EVENTUALLY(showsColor(*dora, ON_BOARD, RED));
    openVote();
    host->tap("RCVote/stopButton");
    EXPECT_EVENTUALLY(!conference().rowIds(CONFERENCE_OBJ_TABLE_ID).contains(VOTE_OBJ_TABLE_ID));
    EXPECT_EVENTUALLY(!dora->has("RCVoteStudent"));
}

// The classic frame, which every edition derives from, through the faults that make a frame build its class anew: the
// host's own link, and a conference server that forgets the class.
class DesktopFaultsInTheClassicFrame : public DesktopFaults {
protected:
    DesktopFaultsInTheClassicFrame() : DesktopFaults("classic") {}
};

TEST_F(DesktopFaultsInTheClassicFrame, TheConferenceServerRestarts)
{
    conferenceServerRestarts();
}

TEST_F(DesktopFaultsInTheClassicFrame, TheHostsLinkGoesSilent)
{
    hostsLinkGoesSilent();
}

} // namespace
} // namespace mirvala::test
