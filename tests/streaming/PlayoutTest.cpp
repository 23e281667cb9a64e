#include "streaming/playback/Playout.h"
#include "streaming/VideoFeed.h"
#include "support/Testing.h"

#include <QDir>

#include <list>

namespace mirvala::test {
namespace {

int threadCount()
{
    return int(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

/// Playouts that run only cues, each cue writing its playout's letter and number into one log, in the order in which
/// the worker handed them over.
class PlayoutTest : public testing::Test {
protected:
    struct Player {
        VideoFeed feed;
        Playout playout{feed, [](PlayQueue::Event) {}};
    };

    Playout& add()
    {
        Player& player = players.emplace_back();
        player.playout.restart(PlayQueue::Timeline::Recorded, 0);
        return player.playout;
    }

    void cue(Playout& playout, QChar letter, int number, qint64 atMs)
    {
        playout.push({.kind = MediaPacket::Kind::Cue, .timeMs = atMs, .cue = [this, letter, number] {
                          log << letter + QString::number(number);
                      }});
    }

    QStringList log;
    std::list<Player> players;
};

TEST_F(PlayoutTest, OneWorkerServesEveryPlayoutAndEndsWithTheLast)
{
    const int before = threadCount();
    std::vector<Playout*> playouts;
    for (int index = 0; index < 3; ++index)
        cue(*playouts.emplace_back(&add()), QChar('a' + index), 0, 0);
    ASSERT_EVENTUALLY(log.size() == 3);
    EXPECT_EQ(threadCount(), before + 1);

    // One leaving does not stop the others.
    players.pop_front();
    cue(*playouts[1], 'b', 1, 0);
    cue(*playouts[2], 'c', 1, 0);
    ASSERT_EVENTUALLY(log.size() == 5);
    EXPECT_TRUE(log.contains("b1") && log.contains("c1")) << log.join(' ').toStdString();

    players.clear();
    EXPECT_EQ(threadCount(), before);

    // A playout after them gets a worker of its own again.
    cue(add(), 'd', 0, 0);
    ASSERT_EVENTUALLY(log.contains("d0"));
}

TEST_F(PlayoutTest, AStreamWithMuchToCatchUpOnKeepsNoOtherWaiting)
{
    constexpr int BACKLOG = 2000;
    Playout& busy = add();
    Playout& other = add();
    cue(busy, 'a', 0, 0);
    cue(other, 'b', 0, 0);
    ASSERT_EVENTUALLY(log.size() == 2);

    // Both clocks stand while the cues are queued; the other's starts first, so nothing of it comes due later.
    for (Playout* playout : {&busy, &other}) {
        playout->setPaused(true);
        playout->restart(PlayQueue::Timeline::Recorded, 1000);
    }
    for (int number = 1; number <= BACKLOG; ++number)
        cue(busy, 'a', number, 1001);
    cue(other, 'b', 1, 1001);
    other.setPaused(false);
    busy.setPaused(false);
    ASSERT_EVENTUALLY(log.size() == BACKLOG + 3);
    EXPECT_LT(log.indexOf("b1"), 10) << "behind " << log.indexOf("b1") - 2 << " of the other's";

    // Leaving with a backlog on its way is safe for the one that stays.
    for (int number = BACKLOG + 1; number <= 2 * BACKLOG; ++number)
        cue(busy, 'a', number, 1001);
    players.pop_front();
    cue(other, 'b', 2, 1001);
    ASSERT_EVENTUALLY(log.contains("b2"));
}

} // namespace
} // namespace mirvala::test
