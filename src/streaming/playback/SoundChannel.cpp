#include "streaming/playback/SoundChannel.h"

#include "streaming/SoundMixer.h"

#include <algorithm>

namespace mirvala {
namespace {

constexpr size_t samplesIn(qint64 ms)
{
    return size_t(std::max<qint64>(0, ms)) * (SoundMixer::RATE / 1000) * SoundMixer::CHANNELS;
}

constexpr size_t JITTER_RESERVE = samplesIn(60);
constexpr size_t MAX_LIVE_DELAY = samplesIn(600);
constexpr size_t TRIM_PERIOD = samplesIn(2000);
constexpr qint64 TOLERANCE_MS = 100;
constexpr size_t COMPACT_AFTER = samplesIn(250);

} // namespace

static_assert(SoundChannel::FADE_FRAMES == SoundMixer::RATE / 1000 * 5);

void SoundChannel::writeLive(const Samples& samples)
{
    const std::lock_guard lock(m_mutex);

    // What never left the queue during a whole period is delay and no reserve.
    m_lowestFill = std::min(m_lowestFill, queued());
    m_writtenSinceTrim += samples.size();
    if (m_writtenSinceTrim > TRIM_PERIOD) {
        if (m_lowestFill > 2 * JITTER_RESERVE)
            dropOldest(m_lowestFill - JITTER_RESERVE);
        m_lowestFill = queued();
        m_writtenSinceTrim = 0;
    }

    if (queued() == 0)
        resizeQueue(JITTER_RESERVE);
    else if (queued() > MAX_LIVE_DELAY)
        dropOldest(queued() - MAX_LIVE_DELAY);
    m_queue.insert(m_queue.end(), samples.begin(), samples.end());
}

void SoundChannel::writeAt(const Samples& samples, qint64 startsInMs)
{
    const std::lock_guard lock(m_mutex);
    if (queued() == 0 || queued() < samplesIn(startsInMs - TOLERANCE_MS))
        resizeQueue(samplesIn(startsInMs));
    else if (queued() > samplesIn(startsInMs) + samplesIn(TOLERANCE_MS))
        dropOldest(queued() - samplesIn(startsInMs));
    // Sound that should have begun already loses what is past: played whole, it would put all that follows it late,
    // and after a seek it would sound what lies before the new position.
    const size_t past = std::min(samples.size(), samplesIn(-startsInMs));
    m_queue.insert(m_queue.end(), samples.begin() + qsizetype(past), samples.end());
}

void SoundChannel::clear()
{
    const std::lock_guard lock(m_mutex);
    m_queue.clear();
    m_head = 0;
    m_lowestFill = 0;
    m_fadedOutFrames = FADE_FRAMES;
}

void SoundChannel::setPaused(bool paused)
{
    const std::lock_guard lock(m_mutex);
    if (paused == m_paused)
        return;
    m_paused = paused;
    // A ramp that is cut short hands its level on to the other.
    if (paused) {
        m_fadeOutStart = m_fadedOutFrames = FADE_FRAMES - m_fadedInFrames;
        return;
    }
    m_fadedInFrames = FADE_FRAMES - m_fadedOutFrames;
    // A wave that had not died away yet goes on from where it was, since going back to the start of the ramp would
    // jump mid-swing; the moment it was heard for is too short to be missed.
    if (m_fadedOutFrames < FADE_FRAMES)
        dropOldest(std::min(queued(), (m_fadedOutFrames - m_fadeOutStart) * SoundMixer::CHANNELS));
    m_fadedOutFrames = FADE_FRAMES;
}

void SoundChannel::setVolume(double volume)
{
    const std::lock_guard lock(m_mutex);
    m_volume = float(volume);
}

void SoundChannel::mixInto(std::span<float> output)
{
    const std::lock_guard lock(m_mutex);
    const float volume = m_volume;
    constexpr size_t CHANNELS = SoundMixer::CHANNELS;
    if (m_paused) {
        // The next moment dies away, and is played again in full on resuming, so that the picture keeps its sound.
        const size_t done = (m_fadedOutFrames - m_fadeOutStart) * CHANNELS;
        const size_t count = std::min(
            {output.size(), (FADE_FRAMES - m_fadedOutFrames) * CHANNELS, queued() > done ? queued() - done : 0});
        const float* const from = m_queue.data() + m_head + done;
        for (size_t i = 0; i < count; ++i)
            output[i] += from[i] * volume * float(FADE_FRAMES - m_fadedOutFrames - i / CHANNELS) / FADE_FRAMES;
        m_fadedOutFrames = count < output.size() ? FADE_FRAMES : m_fadedOutFrames + count / CHANNELS;
        return;
    }

    const size_t count = std::min(output.size(), queued());
    const float* const from = m_queue.data() + m_head;
    size_t i = 0;
    for (; i < count && m_fadedInFrames < FADE_FRAMES; ++i) {
        output[i] += from[i] * volume * float(m_fadedInFrames + 1) / FADE_FRAMES;
        if (i % CHANNELS == CHANNELS - 1)
            ++m_fadedInFrames;
    }
    for (; i < count; ++i)
        output[i] += from[i] * volume;
    dropOldest(count);
}

void SoundChannel::resizeQueue(size_t count)
{
    m_queue.resize(m_head + count);
}

void SoundChannel::dropOldest(size_t count)
{
    m_head += count;
    if (m_head == m_queue.size()) {
        m_queue.clear();
        m_head = 0;
    } else if (m_head >= COMPACT_AFTER) {
        m_queue.erase(m_queue.begin(), m_queue.begin() + qsizetype(m_head));
        m_head = 0;
    }
}

} // namespace mirvala
