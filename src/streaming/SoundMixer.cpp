#include "streaming/SoundMixer.h"

#include "streaming/MediaTime.h"
#include "streaming/devices/Speaker.h"
#include "streaming/playback/SoundChannel.h"

#include <QCoreApplication>
#include <QTimer>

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

void SoundMixer::render(int frames, Samples& block)
{
    m_renderedAtMs = mediaNowMs();
    block.assign(size_t(std::max(0, frames)) * CHANNELS, 0.0f);
    {
        const std::lock_guard lock(m_mutex);
        const qint64 nowUs = mediaNowUs();
        for (const auto& channel : m_channels)
            channel->mixInto(block, nowUs);

        const auto volume = float(m_volume);
        for (float& sample : block)
            sample = std::clamp(sample * volume, -1.0f, 1.0f);

        for (size_t i = 0; i < block.size(); i += CHANNELS) {
            m_history[m_historyEnd] = (block[i] + block[i + 1]) / 2;
            m_historyEnd = m_historyEnd + 1 == HISTORY_FRAMES ? 0 : m_historyEnd + 1;
        }

        std::vector<std::shared_ptr<SoundChannel>> released = m_released;
        for (const std::shared_ptr<SoundChannel>& channel : released) {
            if (!channel->fading())
                removeLocked(channel);
        }
    }
    m_output.deliver(block);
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
    // The first speaker opens the sound layer, which lets the application's events run, this one's among them.
    if (m_openingSpeaker) {
        m_updateOnceOpened = true;
        return;
    }
    std::unique_lock lock(m_mutex);
    const bool wanted = !m_channels.empty();
    lock.unlock();

    // A speaker that has played nothing for a while is held up in the sound server, also one that was opened just now
    // in place of another held up so: waiting for it would hold the class up as long.
    if (!wanted && mediaNowMs() - m_renderedAtMs >= DeviceThread::HELD_UP_MS)
        DeviceThread::leaveBehind(std::move(m_speaker));
    else if (!wanted)
        m_speaker.reset();
    else if (!m_speaker)
        openSpeaker();
}

void SoundMixer::openSpeaker()
{
    m_speakerOpenedAtMs = mediaNowMs();
    // Each speaker renders into a block of its own: one that is left behind may come back to read its last block.
    m_openingSpeaker = true;
    m_speaker = mirvala::openSpeaker([this, block = Samples()](int frames) mutable -> const Samples& {
        render(frames, block);
        return block;
    });
    m_openingSpeaker = false;
    if (std::exchange(m_updateOnceOpened, false))
        updateSpeakerSoon();
    if (!std::exchange(m_watching, true)) {
        m_watchedAtMs = m_speakerOpenedAtMs;
        watchSpeaker();
    }
}

void SoundMixer::watchSpeaker()
{
    constexpr int WATCH_MS = 500;
    if (!m_speaker) {
        m_watching = false;
        return;
    }
    const qint64 now = mediaNowMs();
    // A program that was itself held up, as a computer that slept, gives its speaker a while to come back first.
    if (now - std::exchange(m_watchedAtMs, now) > 2 * WATCH_MS)
        m_heldUpAtMs = now;
    const qint64 renderedAtMs = m_renderedAtMs;
    const bool rendered = renderedAtMs > m_speakerOpenedAtMs;
    if (rendered)
        m_stallMs = SPEAKER_STALL_MS;
    if (now - std::max({renderedAtMs, m_speakerOpenedAtMs, m_heldUpAtMs}) >= m_stallMs) {
        // The sound server keeps its thread, for a while or for good; the next speaker may find it answering again.
        // While it does not, each speaker that is held up too is given longer before another takes over.
        if (!rendered)
            m_stallMs = std::min(m_stallMs * 2, SPEAKER_STALL_MOST_MS);
        DeviceThread::leaveBehind(std::move(m_speaker));
        openSpeaker();
    }
    QTimer::singleShot(WATCH_MS, QCoreApplication::instance(), [this] { watchSpeaker(); });
}

} // namespace mirvala
