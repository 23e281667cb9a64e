#include "streaming/SoundMixer.h"

#include "streaming/MediaTime.h"
#include "streaming/devices/Speaker.h"
#include "streaming/playback/SoundChannel.h"

#include <QCoreApplication>

#include <algorithm>

namespace mirvala {

SoundMixer::SoundMixer() : m_history(HISTORY_FRAMES)
{
    qAddPostRoutine([] { instance().m_speaker.reset(); });
}

SoundMixer::~SoundMixer() = default;

SoundMixer& SoundMixer::instance()
{
    static SoundMixer mixer;
    return mixer;
}

void SoundMixer::setVolume(double volume)
{
    m_volume = volume > 0 ? std::min(volume, 1.0) : 0;
}

Samples SoundMixer::recentOutput(int ms) const
{
    const std::lock_guard lock(m_mutex);
    const size_t count = size_t(std::clamp(ms, 0, 1000) * (RATE / 1000));
    const size_t start = (m_historyEnd + HISTORY_FRAMES - count) % HISTORY_FRAMES;
    Samples recent(m_history.begin() + qsizetype(start),
                   m_history.begin() + qsizetype(std::min(start + count, HISTORY_FRAMES)));
    recent.insert(recent.end(), m_history.begin(), m_history.begin() + qsizetype(count - recent.size()));
    return recent;
}

void SoundMixer::add(std::shared_ptr<SoundChannel> channel)
{
    const std::lock_guard lock(m_mutex);
    m_channels.push_back(std::move(channel));
    updateSpeakerSoon();
}

void SoundMixer::remove(const std::shared_ptr<SoundChannel>& channel)
{
    const std::lock_guard lock(m_mutex);
    removeLocked(channel);
}

void SoundMixer::release(const std::shared_ptr<SoundChannel>& channel)
{
    const std::lock_guard lock(m_mutex);
    if (!channel->fading())
        removeLocked(channel);
    else if (std::ranges::find(m_channels, channel) != m_channels.end())
        m_released.push_back(channel);
}

void SoundMixer::removeLocked(const std::shared_ptr<SoundChannel>& channel)
{
    std::erase(m_released, channel);
    if (std::erase(m_channels, channel) > 0 && m_channels.empty()) {
        std::ranges::fill(m_history, 0.0f);
        m_historyEnd = 0;
        updateSpeakerSoon();
    }
}

const Samples& SoundMixer::render(int frames)
{
    // Only the speaker's thread renders, so the block is kept from one call to the next.
    m_block.assign(size_t(std::max(0, frames)) * CHANNELS, 0.0f);
    {
        const std::lock_guard lock(m_mutex);
        const qint64 nowUs = mediaNowUs();
        for (const auto& channel : m_channels)
            channel->mixInto(m_block, nowUs);

        const auto volume = float(m_volume);
        for (float& sample : m_block)
            sample = std::clamp(sample * volume, -1.0f, 1.0f);

        for (size_t i = 0; i < m_block.size(); i += CHANNELS) {
            m_history[m_historyEnd] = (m_block[i] + m_block[i + 1]) / 2;
            m_historyEnd = m_historyEnd + 1 == HISTORY_FRAMES ? 0 : m_historyEnd + 1;
        }

        std::vector<std::shared_ptr<SoundChannel>> released = m_released;
        for (const std::shared_ptr<SoundChannel>& channel : released) {
            if (!channel->fading())
                removeLocked(channel);
        }
    }
    m_output.deliver(m_block);
    return m_block;
}

void SoundMixer::updateSpeakerSoon()
{
    // Qt Multimedia wants to be started on the application's thread, and channels come from workers.
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            application, [this] { updateSpeaker(); }, Qt::QueuedConnection);
}

void SoundMixer::updateSpeaker()
{
    std::unique_lock lock(m_mutex);
    const bool wanted = !m_channels.empty();
    lock.unlock();

    if (!wanted)
        m_speaker.reset();
    else if (!m_speaker)
        m_speaker = openSpeaker([this](int frames) -> const Samples& { return render(frames); });
}

} // namespace mirvala
