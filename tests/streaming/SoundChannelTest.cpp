#include "streaming/playback/SoundChannel.h"
#include "streaming/SoundMixer.h"
#include "support/Testing.h"

#include <cmath>
#include <numeric>

namespace mirvala::test {
namespace {

constexpr size_t PER_MS = SoundMixer::RATE / 1000 * SoundMixer::CHANNELS;
constexpr size_t RESERVE = 60 * PER_MS;
constexpr size_t BEAT = 20 * PER_MS;

/// Samples that tell where they came from: the nth is n / 2^20, exact in a float.
Samples ramp(size_t from, size_t count)
{
    Samples samples(count);
    std::iota(samples.begin(), samples.end(), float(from));
    for (float& sample : samples)
        sample /= 1 << 20;
    return samples;
}

Samples joined(Samples first, const Samples& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Samples mix(SoundChannel& channel, size_t count)
{
    Samples output(count);
    channel.mixInto(output);
    return output;
}

TEST(SoundChannel, PlaysALiveFlowInOrderBehindItsReserveForSeconds)
{
    SoundChannel channel;
    Samples played;
    for (size_t beat = 0; beat < 200; ++beat) {
        channel.writeLive(ramp(beat * BEAT, BEAT));
        const Samples block = mix(channel, BEAT);
        played.insert(played.end(), block.begin(), block.end());
    }
    EXPECT_EQ(played, joined(Samples(RESERVE), ramp(0, played.size() - RESERVE)));
}

TEST(SoundChannel, CutsABuiltUpDelayAtItsOldestEnd)
{
    SoundChannel channel;
    channel.writeLive(ramp(0, 800 * PER_MS));
    EXPECT_EQ(mix(channel, 100 * PER_MS), joined(Samples(RESERVE), ramp(0, 40 * PER_MS)));

    // 760 ms are left, 160 more than a live flow may lag: the next write cuts them.
    channel.writeLive(ramp(800 * PER_MS, BEAT));
    EXPECT_EQ(mix(channel, 620 * PER_MS), ramp(200 * PER_MS, 620 * PER_MS));
    EXPECT_EQ(mix(channel, BEAT), Samples(BEAT));
}

TEST(SoundChannel, StartsTimedSoundWhenItIsDueAfterWhatIsStillQueued)
{
    SoundChannel channel;
    channel.writeAt(ramp(0, 300 * PER_MS), 0);
    EXPECT_EQ(mix(channel, 100 * PER_MS), ramp(0, 100 * PER_MS));

    // 200 ms are still queued; the next sound is due in 500, so 300 ms of silence come between.
    channel.writeAt(ramp(1 << 19, BEAT), 500);
    EXPECT_EQ(mix(channel, 200 * PER_MS), ramp(100 * PER_MS, 200 * PER_MS));
    EXPECT_EQ(mix(channel, 300 * PER_MS), Samples(300 * PER_MS));
    EXPECT_EQ(mix(channel, BEAT), ramp(1 << 19, BEAT));

    // A sound due much sooner than the queue would play it comes sooner, after the newest of what was queued.
    channel.writeAt(ramp(0, 400 * PER_MS), 0);
    channel.writeAt(ramp(1 << 19, BEAT), 100);
    EXPECT_EQ(mix(channel, 100 * PER_MS), ramp(300 * PER_MS, 100 * PER_MS));
    EXPECT_EQ(mix(channel, BEAT), ramp(1 << 19, BEAT));
}

TEST(SoundChannel, PausesAndResumesWithoutAClickOrALostMoment)
{
    constexpr size_t FADE = SoundChannel::FADE_FRAMES * SoundMixer::CHANNELS;
    SoundChannel channel;
    channel.writeAt(Samples(1000 * PER_MS, 0.5f), 0);
    Samples played = mix(channel, 100 * PER_MS);

    // Paused between two blocks and again before the sound has died away, and resumed each time.
    channel.setPaused(true);
    const Samples dying = mix(channel, BEAT);
    played.insert(played.end(), dying.begin(), dying.end());
    const Samples silent = mix(channel, BEAT);
    EXPECT_EQ(silent, Samples(BEAT));
    for (const size_t block : {BEAT, FADE / 3}) {
        channel.setPaused(false);
        const Samples resumed = mix(channel, block);
        played.insert(played.end(), resumed.begin(), resumed.end());
        channel.setPaused(true);
        const Samples paused = mix(channel, BEAT);
        played.insert(played.end(), paused.begin(), paused.end());
    }
    channel.setPaused(false);
    const Samples rest = mix(channel, 400 * PER_MS);
    played.insert(played.end(), rest.begin(), rest.end());

    float step = 0;
    for (size_t i = SoundMixer::CHANNELS; i < played.size(); ++i)
        step = std::max(step, std::abs(played[i] - played[i - SoundMixer::CHANNELS]));
    EXPECT_LE(step, 0.5f / SoundChannel::FADE_FRAMES * 1.01f);
    // What died away is heard again on resuming: the pauses took nothing from the queue.
    const Samples left = mix(channel, 1000 * PER_MS);
    EXPECT_EQ(size_t(std::ranges::count(left, 0.5f)), 1000 * PER_MS - 100 * PER_MS - BEAT - FADE / 3 - 400 * PER_MS);
}

TEST(SoundChannel, PlaysTimedSoundThatIsLateFromWhereItStandsNow)
{
    // Late by 20 ms: its first 20 ms are past, and what follows it is not put back by them.
    SoundChannel channel;
    channel.writeAt(ramp(0, 50 * PER_MS), -20);
    EXPECT_EQ(mix(channel, 30 * PER_MS), ramp(20 * PER_MS, 30 * PER_MS));
    channel.writeAt(ramp(1 << 19, BEAT), 0);
    EXPECT_EQ(mix(channel, BEAT), ramp(1 << 19, BEAT));

    // All of it past, behind sound still queued: nothing of it plays, and what comes next is on time.
    channel.writeAt(ramp(0, BEAT), 0);
    channel.writeAt(ramp(1 << 18, BEAT), -40);
    channel.writeAt(ramp(1 << 19, BEAT), 20);
    EXPECT_EQ(mix(channel, 2 * BEAT), joined(ramp(0, BEAT), ramp(1 << 19, BEAT)));
}

TEST(SoundChannel, ResumesASwingingWaveWithoutAClickWhenThePauseIsCutShort)
{
    // A speaker may take less than the ramp in one go, so a resume can come while the sound is still dying away.
    constexpr size_t FRAMES = SoundChannel::FADE_FRAMES;
    constexpr size_t CHANNELS = SoundMixer::CHANNELS;
    Samples tone(1000 * PER_MS);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * float(std::sin(2 * M_PI * 440 * double(i / CHANNELS) / SoundMixer::RATE));
    // The tone's own steps are below 0.029, and a ramp adds at most half of a ramp step.
    constexpr float MOST = 0.029f + 0.5f / FRAMES;

    for (const size_t dyingFrames : {size_t(0), size_t(1), size_t(48), FRAMES / 2, FRAMES - 1}) {
        SCOPED_TRACE(dyingFrames);
        SoundChannel channel;
        channel.writeAt(tone, 0);
        Samples played = mix(channel, 100 * PER_MS);
        channel.setPaused(true);
        played = joined(played, mix(channel, dyingFrames * CHANNELS));
        channel.setPaused(false);
        played = joined(played, mix(channel, 2 * FRAMES * CHANNELS + CHANNELS));
        // Paused again and resumed while the next ramps still run.
        channel.setPaused(true);
        played = joined(played, mix(channel, 7 * CHANNELS));
        channel.setPaused(false);
        played = joined(played, mix(channel, 3 * CHANNELS));
        channel.setPaused(true);
        played = joined(played, mix(channel, 11 * CHANNELS));
        channel.setPaused(false);
        played = joined(played, mix(channel, 3 * FRAMES * CHANNELS));

        float step = 0;
        for (size_t i = CHANNELS; i < played.size(); ++i)
            step = std::max(step, std::abs(played[i] - played[i - CHANNELS]));
        EXPECT_LE(step, MOST);

        // The tone goes on in step with a clock that stood still while paused: never ahead of what was mixed, nor
        // behind it by more than the pauses took.
        const Samples next = mix(channel, BEAT);
        const auto at = std::ranges::search(tone, next);
        ASSERT_FALSE(at.empty());
        const size_t position = size_t(at.begin() - tone.begin());
        EXPECT_LE(position, played.size());
        EXPECT_GE(position + (dyingFrames + 7 + 11) * CHANNELS, played.size());
    }
}

Samples mix(SoundChannel& channel, size_t count, qint64 endsAtMs)
{
    Samples output(count);
    channel.mixInto(output, endsAtMs * 1000);
    return output;
}

Samples slice(const Samples& samples, qint64 fromMs, qint64 toMs)
{
    return {samples.begin() + qsizetype(size_t(fromMs) * PER_MS), samples.begin() + qsizetype(size_t(toMs) * PER_MS)};
}

// Blocks of 20 ms, the first ending at 20 ms: the sound stops at the moment of the pause and goes on at the moment of
// the resume, where within the block they fall, with what stood at the pause.
TEST(SoundChannel, PausesAndResumesAtTheirMomentsWithinTheMixersBlocks)
{
    constexpr qint64 FADE_MS = 5;
    struct Case {
        qint64 pauseMs;
        qint64 resumeMs;
        qint64 resumesInBlockEndingMs;
    };
    // Resumed after a silent block; and paused and resumed before the mixer got to either.
    for (const auto& [pauseMs, resumeMs, endMs] : {Case{30, 70, 80}, Case{22, 31, 40}}) {
        SCOPED_TRACE(pauseMs);
        SoundChannel channel;
        channel.writeAt(ramp(0, 500 * PER_MS), 0);
        EXPECT_EQ(mix(channel, BEAT, 20), ramp(0, BEAT));
        channel.setPaused(true, pauseMs * 1000);
        if (resumeMs > 40) {
            const Samples block = mix(channel, BEAT, 40);
            EXPECT_EQ(slice(block, 0, pauseMs - 20), ramp(BEAT, size_t(pauseMs - 20) * PER_MS));
            EXPECT_EQ(slice(block, pauseMs - 20 + FADE_MS, 20), Samples(size_t(40 - pauseMs - FADE_MS) * PER_MS));
        }
        channel.setPaused(false, resumeMs * 1000);
        for (qint64 silentEndMs = 60; silentEndMs < endMs; silentEndMs += 20)
            EXPECT_EQ(mix(channel, BEAT, silentEndMs), Samples(BEAT));

        const Samples block = mix(channel, BEAT, endMs);
        const qint64 resumesAt = resumeMs - (endMs - 20);
        EXPECT_EQ(slice(block, resumeMs > 40 ? 0 : pauseMs - 20 + FADE_MS, resumesAt),
                  Samples(size_t(resumesAt - (resumeMs > 40 ? 0 : pauseMs - 20 + FADE_MS)) * PER_MS));
        // Past the resume's ramp, the sound is where it stood at the pause, as far on as the time since the resume.
        EXPECT_EQ(slice(block, resumesAt + FADE_MS, 20),
                  ramp(size_t(pauseMs + FADE_MS) * PER_MS, size_t(20 - resumesAt - FADE_MS) * PER_MS));
    }
}

// A play and a pause that come before the mixer gets to either, as when a pupil's connection hands both on at once
// after a stall: the sound plays only between their moments, and so stays with the picture.
TEST(SoundChannel, PlaysOnlyBetweenAResumeAndAPauseThatFallInOneBlock)
{
    SoundChannel channel;
    channel.writeAt(ramp(0, 500 * PER_MS), 0);
    EXPECT_EQ(mix(channel, BEAT, 20), ramp(0, BEAT));
    channel.setPaused(true, 20'000);
    mix(channel, BEAT, 40);
    EXPECT_EQ(mix(channel, BEAT, 60), Samples(BEAT));

    channel.setPaused(false, 62'000);
    channel.setPaused(true, 70'000);
    const Samples block = mix(channel, BEAT, 80);
    EXPECT_EQ(slice(block, 0, 2), Samples(2 * PER_MS));
    // Past the resume's ramp, the sound goes on from where it stood at the first pause.
    EXPECT_EQ(slice(block, 7, 10), ramp(25 * PER_MS, 3 * PER_MS));
    EXPECT_EQ(slice(block, 15, 20), Samples(5 * PER_MS));

    // The picture has run for 20 ms, then 8 ms, then from 90 ms on.
    channel.setPaused(false, 90'000);
    mix(channel, BEAT, 100);
    mix(channel, BEAT, 120);
    EXPECT_EQ(mix(channel, BEAT, 140), ramp(58 * PER_MS, BEAT));
}

// However short the pauses and however close together, the sound goes on as far behind where it would have been as
// the picture's clock stood still. The mixer takes blocks of 20 ms, each toggle reaching the channel before the block
// that holds its moment is mixed.
TEST(SoundChannel, StaysWithTheClockThroughPausesShorterThanTheRamp)
{
    struct Case {
        const char* what;
        std::vector<qint64> togglesMs; ///< A pause, a resume, and so on.
    };
    const Case cases[] = {
        {"a pause longer than the ramp", {22, 31}},
        {"a pause shorter than the ramp", {22, 24}},
        {"a pause and a resume at one moment", {25, 25}},
        {"a short pause across a block's edge", {38, 41}},
        {"a short play between two pauses", {42, 48, 52, 70}},
        {"a play that begins while the pause dies away", {42, 45, 50, 70}},
        {"a play that ends while the pause dies away", {42, 44, 46, 70}},
        {"three pauses in one block", {41, 43, 47, 50, 53, 55}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        SoundChannel channel;
        channel.writeAt(ramp(0, 500 * PER_MS), 0);
        qint64 stoodMs = 0;
        size_t next = 0;
        for (qint64 endMs = 20; endMs <= 200; endMs += 20) {
            for (; next < test.togglesMs.size() && test.togglesMs[next] <= endMs; ++next) {
                channel.setPaused(next % 2 == 0, test.togglesMs[next] * 1000);
                stoodMs += next % 2 == 0 ? -test.togglesMs[next] : test.togglesMs[next];
            }
            const Samples block = mix(channel, BEAT, endMs);
            if (endMs == 200) {
                EXPECT_EQ(block, ramp(size_t(180 - stoodMs) * PER_MS, BEAT)) << "stood for " << stoodMs << " ms";
            }
        }
    }
}

} // namespace
} // namespace mirvala::test
