/*
 * Logs a frame in and out against the local servers and checks which server it settles on, which
 * screen it opens first and what a logout leaves behind. A test changes the configuration in the
 * function given to the join, or sets it directly before the login. A lost server is played by
 * sending SOCKET_DOWN with the cause RESELECT_MCU, and the CONNECT that follows shows that another
 * server was chosen. All of this works on the one shared configuration, so a value set in one step
 * is still there in the next.
 */
#include "FrameTest.h"
#include "foundation/DateUtil.h"
#include "protocol/link/RCEventType.h"

namespace mirvala::test {
namespace {

using Login = FrameTest;

TEST_F(Login, TheRacesFindTheServersThatAnswer)
{
    // The dead entry leads both lists, so simply taking the first server would fail. The live
    // document server goes by another host name, which shows in docServerAddr who won.
    const ServerEntry dead{"127.0.0.1", 1};
    joinAsHost([&] {
        config().mcuServerList = {dead, {"127.0.0.1", servers.ports().conference}};
        config().docServerList = {dead, {"localhost", servers.ports().documents}};
    });
    EXPECT_EQ(config().hostID, meeting().conference().node_id());
    EXPECT_EVENTUALLY(config().docServerAddr == "localhost");
    EXPECT_EQ(config().docServerPort, servers.ports().documents);
    EXPECT_TRUE(config().hostURL.endsWith("/qz/attend.do?meetingNumber=100001&userRole=host&password=teach"));
}

TEST_F(Login, AServerThatHasFailedForGoodIsPassedOverOrTriedAgain)
{
    joinAsHost([] { config().mcuServerList.clear(); });
    const ServerEntry current{config().mcuServerAddr, config().mcuServerPort};
    // Both names lead to the same server on the same port, so a reconnection can succeed while the
    // address still tells which entry was chosen.
    const ServerEntry other{"localhost", current.port};
    const auto failAndReconnect = [&] {
        // Made afresh in each round, so the single CONNECT it waits for belongs to this failure.
        Recorder connects(facade, notify::CONNECT);
        facade.send(notify::SOCKET_DOWN, {config().nodeID, RCEventType_E::causeText(RCEventType_E::RESELECT_MCU)});
        EXPECT_EVENTUALLY(connects.size() == 1);
    };

    // With an empty list there is nothing to change to, so the same server is tried again.
    failAndReconnect();
    EXPECT_EQ(config().mcuServerAddr, current.ip);

    config().mcuServerList = {current, other};
    failAndReconnect();
    EXPECT_EQ(config().mcuServerAddr, other.ip);
    EXPECT_EQ(config().mcuServerBackupList, ServerList{current});

    // Now the second server fails too and none is left in the list, so the one set aside returns:
    // two entries again and an empty backup.
    failAndReconnect();
    EXPECT_EQ(config().mcuServerList.size(), 2);
    EXPECT_TRUE(config().mcuServerBackupList.isEmpty());
}

// A school may run several conference servers on one host, each on its own port.
TEST_F(Login, TheServerSetAsideIsTheOneThatFailedAndNotAnotherOnItsHost)
{
    joinAsHost([] { config().mcuServerList.clear(); });
    const ServerEntry working{config().mcuServerAddr, config().mcuServerPort};
    const ServerEntry failed{working.ip, 1};
    config().mcuServerList = {working, failed};
    // The join went to the working server; changing the port alone makes the failed entry the
    // current one. A comparison by address only would match both entries.
    config().mcuServerPort = failed.port;

    Recorder connects(facade, notify::CONNECT);
    facade.send(notify::SOCKET_DOWN, {config().nodeID, RCEventType_E::causeText(RCEventType_E::RESELECT_MCU)});
    EXPECT_EVENTUALLY(connects.size() == 1);
    EXPECT_EQ(config().mcuServerPort, working.port);
    EXPECT_EQ(config().mcuServerList, ServerList{working});
    EXPECT_EQ(config().mcuServerBackupList, ServerList{failed});
}

TEST_F(Login, ZendryKeepsItsDoorsShutUntilThereIsSomethingToSee)
{
    struct Case {
        int clientType;
        QString stream;
        const char* serverTime;
        QString call;
    };
    // The first time is two days and one second before the class begins. The class ends at 11:00,
    // so 11:59:59 is one second short of an hour later and still transcoding, while 12:00:00 is
    // the full hour and opens the classroom.
    const Case cases[] = {
        {Config::CT_LIVEEDUCATION, "", "2015-07-01T09:59:59", "too early"},
        {Config::CT_RECORDPLAYER, "", "2015-07-01T10:00:00", "no recording"},
        {Config::CT_RECORDPLAYER, "lesson", "2015-07-03T11:59:59", "transcoding"},
        {Config::CT_RECORDPLAYER, "lesson", "2015-07-03T12:00:00", "classroom"},
        // A server time that could not be read tells nothing of the recording: it plays.
        {Config::CT_RECORDPLAYER, "lesson", "Fri Jul 03 12:00:00 CST 2015", "classroom"},
    };
    Recorder connects(facade, notify::CONNECT);
    for (const Case& each : cases) {
        servers.configureFor(UserType::Attendee, "Anna");
        config().customer = Config::customerZendry;
        config().beginTime = "2015-07-03 10:00:00";
        config().endTime = "2015-07-03 11:00:00";
        config().serverTime = DateUtil::ParseDate(each.serverTime);
        config().clientType = each.clientType;
        config().streamNameOfRecord = each.stream;
        frame.login();
        // Reads the calls and empties the list at once, so each case is compared with its own
        // calls and must have made exactly one.
        EXPECT_EQ(std::exchange(frame.calls, {}), QStringList{each.call});
        frame.logout();
    }
    EXPECT_TRUE(connects.empty());
    config().customer.clear();
}

TEST_F(Login, NothingOfAClassOutlivesItsLogout)
{
    joinAsHost([] { config().autoRecord = true; });
    frame.send(RCMainFrameEvent::NEW_WHITEBOARD_PAGE);
    ASSERT_EVENTUALLY(frame.shown());
    // A QPointer turns null when its object is deleted, which is how the checks below see that
    // board, mediator and model are gone.
    const QPointer<QObject> board = frame.shown();
    const QPointer<QObject> boardMediator = facade.retrieveMediator(QString::number(frame.currentTabID()));
    const QPointer<QObject> model = &meeting();
    facade.send(notify::OPEN_MIC, config().nodeID);

    Recorder releases(facade, notify::RELEASE_MEETING_RESOURCE);
    frame.logout();
    // The second logout must do nothing: RELEASE_MEETING_RESOURCE is counted once for both.
    frame.logout();
    Clock::advance(2s);
    settle();

    EXPECT_EQ(releases.size(), 1);
    EXPECT_FALSE(frame.calls.contains("record"));
    EXPECT_FALSE(board || boardMediator || model);
    EXPECT_FALSE(facade.hasListener(notify::CONNECT) || facade.hasListener(notify::UPDATE_ROSTER));
    EXPECT_EVENTUALLY(servers.conferences().conference(Portal::DEMO_CLASS).memberCount() == 0);
}

// A program that stays open through the day: each class's log goes up under that class's own name, the lines of its
// last minutes too, and the classes after the first send theirs as the first did.
TEST_F(Login, EveryClassOfTheDaySendsItsOwnLog)
{
    const auto logOf = [&](const QString& number) {
        QString sent;
        for (const HttpRequest& upload : servers.documents().http().requests("/DocSharing/logUpload"))
            if (upload.field("meetingid") == number && upload.field("fileName").endsWith(".log"))
                sent += upload.field("data");
        return sent;
    };
    const Log log("Lesson");
    // The first class comes round again as the third lesson. Its uploads then share one number, so
    // the lesson's own number in each line tells them apart.
    const QStringList numbers{Portal::DEMO_CLASS, "100004", Portal::DEMO_CLASS};
    for (qsizetype lesson = 0; lesson < numbers.size(); ++lesson) {
        SCOPED_TRACE("lesson " + std::to_string(lesson + 1));
        const QString line = QString("during lesson %1").arg(lesson + 1);
        frame.join(servers, UserType::Host, "Teacher",
                   [&] { servers.configureFor(UserType::Host, "Teacher", numbers[lesson]); });
        ASSERT_EQ(config().confID, numbers[lesson]);
        // Enough time for the ring's upload, which goes at once when an error has come or the class has just begun.
        log.error(line + ", early");
        Clock::advance(20s);
        ASSERT_EVENTUALLY(logOf(numbers[lesson]).contains(line + ", early"));
        // Too few lines for another upload before the class ends.
        log.info(line + ", late");
        frame.logout();
        ASSERT_EVENTUALLY(logOf(numbers[lesson]).contains(line + ", late"));
        for (const QString& other : numbers) {
            if (other != numbers[lesson]) {
                EXPECT_FALSE(logOf(other).contains(line));
            }
        }
    }
}

} // namespace
} // namespace mirvala::test
