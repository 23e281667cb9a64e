/*
 * Runs the RTMP connector and the media-server race against servers on the loopback address. In
 * the connector tests the listeners add one word per callback to a shared list, and `next()` takes
 * that list, so each expectation checks both which callbacks came and in what order. Most tests
 * freeze the clock, so a delayed redirect, retry or new round waits until the test advances it.
 * The race tests record winners and look at the server side to see that probes are closed again.
 */
#include "DeadPort.h"
#include "connectors/media/RCRTMPConnector.h"
#include "connectors/races/RCRTMFPServerSelect.h"
#include "devserver/media/MediaServer.h"
#include "support/Testing.h"

#include <QTcpServer>

namespace mirvala::test {
namespace {

struct LiveMediaServer : MediaServer {
    LiveMediaServer() : MediaServer(scratchPath("media")) { listen(); }
};

class Connector : public testing::Test {
protected:
    Connector() { Clock::setFrozen(true); }

    // Replaces any earlier connector, so a reference returned before becomes invalid. The "ping"
    // handler goes on through the setup callback, which lets a test call the client back over
    // whichever connection it ends up with.
    RCRTMPConnector& create(const QString& url)
    {
        connector = std::make_unique<RCRTMPConnector>(
            url,
            [](NetConnection& connection) {
                connection.setCallHandler("ping", [](const amf::Array&) { return amf::Value("pong"); });
            },
            [this](RCRTMPConnector&, NetConnection&) { heard.append("success"); }, [this] { heard.append("failure"); },
            [this](const NetStatus& status) { heard.append(status.code.section('.', -1)); });
        return *connector;
    }

    /// What the listeners have heard since the last time, once that is `count` things.
    QString next(qsizetype count)
    {
        // Waits for at least `count` words but then takes all of them, so a surplus word that has
        // already arrived fails the comparison instead of slipping into the next one.
        EXPECT_EVENTUALLY(heard.size() >= count);
        return std::exchange(heard, {}).join(' ');
    }

    LiveMediaServer server;
    std::unique_ptr<RCRTMPConnector> connector;
    QStringList heard;
};

TEST_F(Connector, FollowsARedirectAndReturnsToItsOwnAddressAfterAClose)
{
    LiveMediaServer target;
    server.redirectTo(target.url());
    create(server.url()).connect({"ticket"});
    EXPECT_EQ(next(1), "Rejected");
    Clock::advance(100ms);
    EXPECT_EQ(next(2), "Success success");
    // The arguments are for the connector's own address: the redirect target gets none, while
    // "ticket" is seen again below when the connector returns to `server`.
    EXPECT_TRUE(target.connectRequests().at(0).arguments.empty());

    std::optional<amf::Value> answer;
    target.callClients({"ping"}, [&](const std::optional<amf::Value>& value) { answer = value; });
    EXPECT_EVENTUALLY(answer == amf::Value("pong"));

    // Must come before the target stops, or the returning connector would be redirected again.
    server.accept();
    target.stop();
    EXPECT_EQ(next(3), "Closed Success success");
    EXPECT_EQ(server.connectRequests().at(1).argument().toString(), "ticket");
    EXPECT_FALSE(connector->failed() || connector->closed());
}

TEST_F(Connector, GivesUpAfterItsAttemptsOrAtOnceWhenRefused)
{
    const DeadPort dead;
    create(QString("rtmp://127.0.0.1:%1").arg(dead.port())).connect();
    EXPECT_EQ(next(4), "Failed Failed Failed failure");
    EXPECT_TRUE(connector->failed());
    // A failed connector can be started again. With 0 as the second argument there is one "Failed"
    // before the final failure, against three by default.
    connector->connect({}, 0);
    EXPECT_EQ(next(2), "Failed failure");

    // A refusal is final on the first answer: "NetConnection.Connect.InvalidApp" is heard as
    // "InvalidApp", followed at once by "failure".
    for (const QString refusal : {"Rejected", "InvalidApp", "AppShutdown"}) {
        server.reject("NetConnection.Connect." + refusal);
        create(server.url()).connect();
        EXPECT_EQ(next(2), refusal + " failure");
    }
}

TEST_F(Connector, AServerThatAcceptsAndClosesCausesNoBusyLoop)
{
    server.acceptAndClose();
    create(server.url()).connect();
    // Two full rounds: the first close is answered by an immediate reconnect, the second is not.
    // The third connection comes only after the clock has moved on.
    EXPECT_EQ(next(6), "Success success Closed Success success Closed");
    settle(100ms);
    EXPECT_EQ(server.connectRequests().size(), 2);
    Clock::advance(2s);
    EXPECT_EQ(next(3), "Success success Closed");
}

TEST_F(Connector, CloseIsFinalEvenWithARedirectPending)
{
    server.redirectTo(server.url());
    create(server.url()).connect();
    EXPECT_EQ(next(1), "Rejected");
    // The redirect still waits on the frozen clock here. Neither it nor the later `connect()` may
    // open a connection, even after ten seconds.
    connector->close();
    connector->connect();
    Clock::advance(10s);
    EXPECT_EQ(connector->connection(), nullptr);
}

TEST_F(Connector, AStatusListenerMayDestroyIt)
{
    // The status listener destroys the connector from inside its own callback, so nothing may
    // follow that call; a success callback after it would fail the test.
    connector = std::make_unique<RCRTMPConnector>(
        server.url(), nullptr, [](RCRTMPConnector&, NetConnection&) { ADD_FAILURE(); }, nullptr,
        [this](const NetStatus&) { connector.reset(); });
    connector->connect();
    EXPECT_EVENTUALLY(!connector);
}

TEST(MediaRace, PicksTheServerThatAcceptsAndTriesAgainUntilOneDoes)
{
    Clock::setFrozen(true);
    const DeadPort dead;
    LiveMediaServer live;
    live.reject();
    ServerList servers{{"127.0.0.1", dead.port()}, {"127.0.0.1", live.port()}};
    RCRTMFPServerSelect race(servers);
    Recorder winners(race, RCRTMFPServerSelectEvent::Name);
    race.run();
    // The refused connection must be closed by the race itself. The clock stands still, so no
    // second round can begin before the server is told to accept.
    ASSERT_EVENTUALLY(live.connectRequests().size() == 1 && live.connectionCount() == 0);
    EXPECT_TRUE(winners.empty());

    live.accept();
    Clock::advance(5s);
    ASSERT_EVENTUALLY(!winners.empty());
    EXPECT_EQ(winners[0].remotePort, live.port());
    EXPECT_EVENTUALLY(live.connectionCount() == 0);
}

// The loopback written as an IPv6 address of IPv4 reaches the local server on every machine.
TEST(MediaRace, ReachesAServerListedByItsIPv6Address)
{
    LiveMediaServer live;
    live.accept();
    ServerList servers{{"::ffff:127.0.0.1", live.port()}};
    RCRTMFPServerSelect race(servers);
    Recorder winners(race, RCRTMFPServerSelectEvent::Name);
    race.run();
    ASSERT_EVENTUALLY(!winners.empty());
    // The winner carries the address as it was listed, not shortened to 127.0.0.1.
    EXPECT_EQ(winners[0].remoteAddress, "::ffff:127.0.0.1");
    EXPECT_EQ(winners[0].remotePort, live.port());
}

TEST(MediaRace, AStoppedRaceLeavesNoProbeOpenAndStartsNoWindow)
{
    Clock::setFrozen(true);
    QTcpServer silent; // accepts and never answers the handshake
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    ServerList servers{{"127.0.0.1", silent.serverPort()}};
    RCRTMFPServerSelect race(servers);
    Recorder winners(race, RCRTMFPServerSelectEvent::Name);
    race.run();
    ASSERT_EVENTUALLY(silent.hasPendingConnections());
    // Taking the probe out of the queue matters for the end of the test, where a pending
    // connection can then only be a new probe.
    const QTcpSocket* probe = silent.nextPendingConnection();

    race.stop();
    // Well before the probe would give up by itself.
    EXPECT_TRUE(waitUntil([&] { return probe->state() == QAbstractSocket::UnconnectedState; }, 2s));
    Clock::advance(1min);
    settle(100ms);
    EXPECT_FALSE(silent.hasPendingConnections());
    EXPECT_TRUE(winners.empty());
}

} // namespace
} // namespace mirvala::test
