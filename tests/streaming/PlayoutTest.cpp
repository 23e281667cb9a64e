#include "streaming/playback/Playout.h"
#include "streaming/VideoFeed.h"
#include "streaming/codec/Encoders.h"
#include "streaming/codec/FlvMedia.h"
#include "support/Testing.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <list>

namespace mirvala::test {
namespace {

/// The program's threads that decode for playouts; threads of earlier tests may still be ending beside them.
int threadCount()
{
    const QDir tasks("/proc/self/task");
    int count = 0;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + "/comm"));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == Playout::WORKER_THREAD_NAME)
            ++count;
    }
    return count;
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

    // The worker has been joined; the system may list an ended thread a moment longer.
    players.clear();
    EXPECT_EVENTUALLY(threadCount() == before);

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

/// A 1920 x 1080 key frame of noise, which takes its decoder milliseconds.
MediaPacket heavyPicture()
{
    QImage noise(1920, 1080, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(noise.scanLine(y)), noise.width());
    VideoEncoder encoder({.codec = VideoSettings::Codec::H264, .size = noise.size(), .fps = 12, .keyFrameInterval = 1});
    flv::Unpacker unpacker;
    std::optional<MediaPacket> picture;
    for (const QByteArray& body : encoder.encode(VideoFrame::fromImage(noise)))
        picture = unpacker.video(body, 0);
    return picture.value();
}

TEST_F(PlayoutTest, HeavyStreamsMoveToWorkersOfTheirOwn)
{
    constexpr int STREAMS = 3;
    constexpr int BATCH = 4;
    const MediaPacket picture = heavyPicture();
    const int before = threadCount();
    std::vector<Playout*> playouts;
    for (int index = 0; index < STREAMS; ++index) {
        playouts.push_back(&players.emplace_back().playout);
        playouts.back()->setBufferTimes(0, 0);
    }
    qint64 timeMs = 0;
    const auto pushTo = [&](Playout& playout) {
        MediaPacket next = picture;
        next.timeMs = timeMs;
        playout.push(std::move(next));
    };

    // What one picture costs a warm decoder, from a batch decoded back to back: the first picture also pays for the
    // worker's start and the decoder's opening, and a wake-up would add its own delay to a single one.
    pushTo(*playouts.front());
    ASSERT_EVENTUALLY(playouts.front()->progress().decodedFrames == 1);
    QElapsedTimer decoding;
    decoding.start();
    for (int index = 0; index < BATCH; ++index)
        pushTo(*playouts.front());
    ASSERT_EVENTUALLY(playouts.front()->progress().decodedFrames == 1 + BATCH);
    const qint64 pictureUs = decoding.nsecsElapsed() / 1000 / BATCH;

    // Each stream alone then keeps a worker busy half of the time: three on one worker more than fill it, and two
    // still fill it. Pictures are pushed on a schedule of their own, so that the test's own pauses add no gaps.
    const qint64 everyUs = std::max<qint64>(2 * pictureUs, 1000);
    QElapsedTimer schedule;
    schedule.start();
    qint64 nextUs = 0;
    const auto allOnTheirOwn = [&] {
        for (; nextUs <= schedule.nsecsElapsed() / 1000; nextUs += everyUs) {
            timeMs += everyUs / 1000;
            for (Playout* playout : playouts)
                pushTo(*playout);
        }
        return threadCount() == before + STREAMS;
    };
    ASSERT_TRUE(waitUntil(allOnTheirOwn, 20s))
        << threadCount() - before << " workers, a picture every " << everyUs << " µs";
    for (Playout* playout : playouts)
        EXPECT_GT(playout->progress().decodedFrames, 1);

    // The workers have been joined; the system may list an ended thread a moment longer.
    players.clear();
    EXPECT_EVENTUALLY(threadCount() == before);
}

TEST_F(PlayoutTest, APictureOfTheOldPositionDoesNotFollowASeek)
{
    const MediaPacket picture = heavyPicture();
    // A seek that lands while the worker decodes the old position's picture; how often one does depends on the
    // machine, so the test repeats until it has seen enough of them.
    int landed = 0;
    for (int attempt = 0; attempt < 200 && landed < 5; ++attempt) {
        Player& player = players.emplace_back();
        Playout& playout = player.playout;
        playout.setBufferTimes(0, 0);
        playout.restart(PlayQueue::Timeline::Recorded, 0);
        playout.push(MediaPacket(picture));
        while (playout.progress().bufferedBytes > 0) {
        }
        playout.restart(PlayQueue::Timeline::Recorded, 60'000);
        const bool duringDecoding = playout.progress().decodedFrames == 0;

        // The worker serves a playout's packets one after another: once the cue has run, the picture has been
        // handed over or dropped.
        bool served = false;
        playout.push({.kind = MediaPacket::Kind::Cue, .timeMs = 60'000, .cue = [&served] { served = true; }});
        ASSERT_EVENTUALLY(served);
        if (duringDecoding) {
            ++landed;
            EXPECT_TRUE(player.feed.picture().isNull()) << "the old picture came after the seek";
        }
        players.clear();
    }
    EXPECT_GT(landed, 0);
}

} // namespace
} // namespace mirvala::test
