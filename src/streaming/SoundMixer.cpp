#include "streaming/SoundMixer.h"

#include "streaming/devices/Speaker.h"
#include "streaming/playback/SoundChannel.h"

#include <QCoreApplication>

#include <algorithm>

namespace mirvala {

SoundMixer::SoundMixer() : m_history(RATE)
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
    return {m_history.end() - std::clamp(ms, 0, 1000) * (RATE / 1000), m_history.end()};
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
    if (std::erase(m_channels, channel) > 0 && m_channels.empty()) {
        std::ranges::fill(m_history, 0.0f);
        updateSpeakerSoon();
    }
}

Samples SoundMixer::render(int frames)
{
    Samples block(size_t(frames) * CHANNELS);
    {
        const std::lock_guard lock(m_mutex);
        for (const auto& channel : m_channels)
            channel->mixInto(block);

        const auto volume = float(m_volume);
        for (float& sample : block)
            sample = std::clamp(sample * volume, -1.0f, 1.0f);

        for (size_t i = 0; i < block.size(); i += CHANNELS)
            m_history.push_back((block[i] + block[i + 1]) / 2);
        if (m_history.size() > 2 * RATE)
            m_history.erase(m_history.begin(), m_history.end() - RATE);
    }
    m_output.deliver(block);
    return block;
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
        m_speaker = openSpeaker([this](int frames) { return render(frames); });
}

} // namespace mirvala
