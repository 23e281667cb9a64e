/*
 * Runs the TCP race against live and dead loopback ports. A live server tells whether it was
 * probed, and a recorder collects the winners that the race reports. Where the clock is frozen,
 * the test decides when a window ends and the next one begins.
 */
#include "DeadPort.h"
#include "connectors/races/RCTCPServerSelect.h"
#include "support/Testing.h"

#include <QTcpServer>

namespace mirvala::test {
namespace {

struct LiveServer : QTcpServer {
    // Port 0 lets the system choose a free one; a given port brings a server up where a dead one
    // was listed.
    explicit LiveServer(quint16 port = 0) { listen(QHostAddress::LocalHost, port); }
    ServerEntry entry() const { return {"127.0.0.1", serverPort()}; }

    /// Waits for a probe that hangs up without having sent anything.
    bool wasProbed()
    {
        if (!waitUntil([&] { return hasPendingConnections(); }))
            return false;
        // Takes the probe out of the queue, so a second call waits for another one.
        const QTcpSocket* probe = nextPendingConnection();
        return waitUntil([&] { return probe->state() == QAbstractSocket::UnconnectedState; }) && probe->size() == 0;
    }
};

TEST(TcpRace, PicksTheLiveServerAndMayBeDestroyedByItsListener)
{
    const DeadPort dead;
    LiveServer live;
    ServerList servers{{"127.0.0.1", dead.port()}, {"127.0.0.1", 0}, live.entry()};
    auto race = std::make_unique<RCTCPServerSelect>(servers);
    Recorder winners(*race, RCTCPServerSelectEvent::Name);
    // The race is destroyed while it is reporting, so it must not touch itself afterwards. The
    // recorder outlives it and still holds the winner.
    race->listen(RCTCPServerSelectEvent::Name, &winners, [&] { race.reset(); });
    race->run();

    ASSERT_EVENTUALLY(!race);
    EXPECT_EQ(winners.at(0).remoteAddress, "127.0.0.1");
    EXPECT_EQ(winners.at(0).remotePort, live.serverPort());
    EXPECT_TRUE(live.wasProbed());
}

TEST(TcpRace, ReportsOnlyOnceInItsLife)
{
    Clock::setFrozen(true);
    LiveServer first, second;
    ServerList servers{first.entry(), second.entry()};
    RCTCPServerSelect race(servers);
    Recorder winners(race, RCTCPServerSelectEvent::Name);
    // The second run probes both servers again but reports nothing. Either server may win, so the
    // port is compared with the race's own.
    for (int run = 0; run < 2; ++run) {
        race.run();
        ASSERT_TRUE(first.wasProbed() && second.wasProbed());
        Clock::advance(1min);
    }
    ASSERT_EQ(winners.size(), 1u);
    EXPECT_EQ(winners[0].remotePort, race.remotePort());
}

TEST(TcpRace, TheConferenceRaceTakesTheBackupsBackAfterAFailedWindow)
{
    Clock::setFrozen(true);
    DeadPort dead, backup;
    config().mcuServerList = {{"127.0.0.1", dead.port()}};
    config().mcuServerBackupList = {{"127.0.0.1", backup.port()}};
    RCTCPServerSelect race(config().mcuServerList, RCTCPServerSelect::MCU_SERVER_SELECT);
    Recorder winners(race, RCTCPServerSelectEvent::Name);
    race.run();

    // A window lasts 5001 ms: at 5000 ms the backup is not yet in the list. The next step reaches
    // 15003 ms, the end of three windows, and by then it is.
    Clock::advance(5000ms);
    EXPECT_EQ(config().mcuServerList.size(), 1);
    Clock::advance(1ms + 2 * 5001ms);
    EXPECT_EQ(config().mcuServerList.size(), 2);

    // The backup's port is freed and a live server takes it, so the next window finds a winner
    // there.
    const LiveServer revived(backup.release());
    Clock::advance(5001ms);
    ASSERT_EVENTUALLY(!winners.empty());
    EXPECT_EQ(winners[0].remotePort, backup.port());
}

TEST(TcpRace, AStoppedRaceNeitherReportsNorGoesOn)
{
    Clock::setFrozen(true);
    DeadPort dead;
    ServerList servers{{"127.0.0.1", dead.port()}};
    RCTCPServerSelect race(servers);
    Recorder winners(race, RCTCPServerSelectEvent::Name);
    race.run();
    race.stop();

    // The port comes alive only after the stop, so a probe from a race still running would now
    // connect and be seen.
    const LiveServer revived(dead.release());
    Clock::advance(1min);
    settle(50ms);
    EXPECT_FALSE(revived.hasPendingConnections());
    EXPECT_TRUE(winners.empty());
}

} // namespace
} // namespace mirvala::test
