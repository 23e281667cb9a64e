/*
 * Drives a PlayQueue with made-up times instead of a real clock: packets go in with the current
 * time, and what is due comes out as one line of text to compare.
 */
#include "streaming/playback/PlayQueue.h"
#include "support/Testing.h"

namespace mirvala::test {
namespace {

using Kind = MediaPacket::Kind;
using Event = PlayQueue::Event;

class PlayQueueTest : public testing::Test {
protected:
    void push(Kind kind, std::initializer_list<qint64> times, qint64 now)
    {
        for (const qint64 time : times)
            queue.push({kind, time, true}, now);
    }

    /// Like "a100+40 v60 (v0) c60": sound with its delay, pictures (in brackets when not shown) and cues.
    QString takeAll(qint64 now)
    {
        QStringList taken;
        while (const auto due = queue.take(now, true)) {
            // The letters rely on the order Audio, Video, Cue in Kind.
            QString text = "avc"[int(due->packet.kind)] + QString::number(due->packet.timeMs);
            if (due->startsInMs)
                text += QString::asprintf("%+lld", *due->startsInMs);
            taken << (due->skipped ? '(' + text + ')' : text);
        }
        return taken.join(' ');
    }

    PlayQueue queue;
};

TEST_F(PlayQueueTest, FillsThenSchedulesSoundAheadAndPicturesOnTime)
{
    queue.setBufferTime(500);
    push(Kind::Audio, {7000, 7200}, 0);
    push(Kind::Video, {7000, 7200}, 0);
    push(Kind::Cue, {0}, 0);
    // While the buffer fills, only the first picture comes out. Live times count from the first
    // packet, so 7000 reads as 0.
    EXPECT_EQ(takeAll(900), "v0");

    push(Kind::Audio, {7500}, 1000);
    // With 7500 the queue holds 500 ms and the clock starts at 1000. Sound is handed out up to 200
    // ms ahead, so a500 has to wait until 1300.
    EXPECT_EQ(takeAll(1000), "a0+0 a200+200");
    EXPECT_EQ(takeAll(1199), "");
    // The cue was pushed with time 0 after 7200 and is placed at 200, the latest time reached.
    EXPECT_EQ(takeAll(1200), "c200 v200");
    EXPECT_EQ(takeAll(1300), "a500+200");
    EXPECT_EQ(queue.takeEvents(), std::vector{Event::BufferFull});

    EXPECT_EQ(takeAll(2000), "");
    EXPECT_EQ(queue.takeEvents(), std::vector{Event::BufferEmpty});
    // The position stops at the last packet's time instead of running on with the clock.
    EXPECT_EQ(queue.positionMs(9000), 500);
}

TEST_F(PlayQueueTest, ALiveStreamSkipsAheadWhenOverfullAndHidesANewPublishersTime)
{
    queue.setBufferTime(500);
    queue.setBufferTimeMax(1000);
    push(Kind::Audio, {60000}, 0);
    push(Kind::Video, {60000, 60400, 60800, 61300}, 0);
    // 1300 ms are queued and 1000 allowed, so playback jumps to 800, which leaves 500. The sound
    // at 0 is dropped without a trace.
    EXPECT_EQ(takeAll(0), "(v0) (v400) v800");

    push(Kind::Video, {0, 100}, 0);
    // The new publisher's 0 continues at 1300, where the old stream ended. Of two pictures due
    // together only the later is shown.
    EXPECT_EQ(takeAll(500), "(v1300) v1300");
    EXPECT_EQ(takeAll(600), "v1400");
}

TEST_F(PlayQueueTest, AfterASeekOnlyTheTargetIsShownAndAShortRestPlaysOut)
{
    queue.setBufferTime(1000);
    queue.restart(PlayQueue::Timeline::Recorded, 5000);
    queue.push({Kind::Video, 3000, false}, 0);
    push(Kind::Video, {4000}, 0);
    push(Kind::Audio, {4000}, 0);
    // Recorded times stay as they are. The picture before the target comes out marked as skipped,
    // the sound before it not at all.
    EXPECT_EQ(takeAll(0), "(v4000)");

    push(Kind::Video, {5000, 5100}, 0);
    // Only 100 ms are left, less than the buffer of 1000, so without this call the queue would go
    // on filling.
    queue.finish();
    EXPECT_EQ(takeAll(0), "v5000");
    EXPECT_EQ(takeAll(100), "v5100");
    EXPECT_EQ(queue.takeEvents(), (std::vector{Event::BufferFull, Event::Ended}));
}

TEST_F(PlayQueueTest, RecordedMessagesAloneKeepTheirTimeThroughLongGaps)
{
    queue.setBufferTime(1000);
    queue.restart(PlayQueue::Timeline::Recorded, 0);
    push(Kind::Cue, {0}, 0);
    EXPECT_EQ(takeAll(0), "c0");
    push(Kind::Cue, {9000}, 8000);
    EXPECT_EQ(takeAll(8999), "");
    // The clock runs on through the gap; had it stood still from 0 until the push at 8000, this
    // cue would come at 17000.
    EXPECT_EQ(takeAll(9000), "c9000");
}

TEST_F(PlayQueueTest, IsBounded)
{
    const MediaPacket big{Kind::Audio, 0, true, QByteArray(10 << 20, 'x')};
    int taken = 0;
    // The packets share time 0, so their duration cannot be what makes push() refuse; the limit of
    // 100 ends the loop if it never does.
    while (taken < 100 && queue.push(big, 0))
        ++taken;
    EXPECT_LT(taken, 10);
}

} // namespace
} // namespace mirvala::test
