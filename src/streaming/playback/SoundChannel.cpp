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

} // namespace

void SoundChannel::writeLive(const Samples& samples)
{
    const std::lock_guard lock(m_mutex);

    // What never left the queue during a whole period is delay and no reserve.
    m_lowestFill = std::min(m_lowestFill, m_queue.size());
    m_writtenSinceTrim += samples.size();
    if (m_writtenSinceTrim > TRIM_PERIOD) {
        if (m_lowestFill > 2 * JITTER_RESERVE)
            dropOldest(m_lowestFill - JITTER_RESERVE);
        m_lowestFill = m_queue.size();
        m_writtenSinceTrim = 0;
    }

    if (m_queue.empty())
        m_queue.resize(JITTER_RESERVE);
    else if (m_queue.size() > MAX_LIVE_DELAY)
        dropOldest(m_queue.size() - MAX_LIVE_DELAY);
    m_queue.insert(m_queue.end(), samples.begin(), samples.end());
}

void SoundChannel::writeAt(const Samples& samples, qint64 startsInMs)
{
    const std::lock_guard lock(m_mutex);
    if (m_queue.empty() || m_queue.size() < samplesIn(startsInMs - TOLERANCE_MS))
        m_queue.resize(samplesIn(startsInMs));
    else if (m_queue.size() > samplesIn(startsInMs) + samplesIn(TOLERANCE_MS))
        dropOldest(m_queue.size() - samplesIn(startsInMs));
    m_queue.insert(m_queue.end(), samples.begin(), samples.end());
}

void SoundChannel::clear()
{
    const std::lock_guard lock(m_mutex);
    m_queue.clear();
    m_lowestFill = 0;
}

void SoundChannel::setPaused(bool paused)
{
    const std::lock_guard lock(m_mutex);
    m_paused = paused;
}

void SoundChannel::setVolume(double volume)
{
    const std::lock_guard lock(m_mutex);
    m_volume = float(volume);
}

void SoundChannel::mixInto(std::span<float> output)
{
    const std::lock_guard lock(m_mutex);
    if (m_paused)
        return;

    const size_t count = std::min(output.size(), m_queue.size());
    std::transform(output.begin(), output.begin() + qsizetype(count), m_queue.begin(), output.begin(),
                   [this](float mixed, float sample) { return mixed + sample * m_volume; });
    dropOldest(count);
}

void SoundChannel::dropOldest(size_t count)
{
    m_queue.erase(m_queue.begin(), m_queue.begin() + qsizetype(count));
}

} // namespace mirvala
