// The one mixer: sums all that sounds, applies the master volume and feeds the speaker.
#pragma once

#include "streaming/codec/Resampler.h"
#include "streaming/devices/Taps.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace mirvala {

class DeviceThread;
class SoundChannel;

/// Thread-safe. The speaker is open only while something sounds; without one the mix runs on unheard. A speaker that
/// stops taking sound while something sounds, held up in the sound server, is left behind for one on a new thread.
class SoundMixer {
public:
    static constexpr int RATE = 48000;
    static constexpr int CHANNELS = 2;

    static SoundMixer& instance();

    /// The master volume, 0 to 1.
    double volume() const { return m_volume; }
    void setVolume(double volume);

    /// What went to the speaker in the last `ms` (a second at most), in mono; silence if nothing did.
    Samples recentOutput(int ms = 250) const;

    /// Calls `listener` on the speaker's thread with every block that it plays.
    Tap tapOutput(Taps<Samples>::Listener listener) { return m_output.add(std::move(listener)); }

    void add(std::shared_ptr<SoundChannel> channel);
    void remove(const std::shared_ptr<SoundChannel>& channel);
    /// Removes the channel once what it still sounds after `SoundChannel::fadeOutAndClear` has died away.
    void release(const std::shared_ptr<SoundChannel>& channel);

private:
    SoundMixer();
    ~SoundMixer();

    static constexpr size_t HISTORY_FRAMES = RATE;
    /// How long a speaker may take no sound before it counts as held up, at first; each that is held up in turn
    /// waits twice as long as the last, up to the most.
    static constexpr qint64 SPEAKER_STALL_MS = 3000;
    static constexpr qint64 SPEAKER_STALL_MOST_MS = 60'000;

    /// Into the speaker's own block, which a speaker left behind may still be reading.
    void render(int frames, Samples& block);
    void updateSpeakerSoon();
    void updateSpeaker();
    void openSpeaker();
    /// On the application's thread, every while that a speaker is open.
    void watchSpeaker();
    /// Under the lock.
    void removeLocked(const std::shared_ptr<SoundChannel>& channel);

    std::atomic<double> m_volume = 1;
    Taps<Samples> m_output;
    std::unique_ptr<DeviceThread> m_speaker;
    std::atomic<qint64> m_renderedAtMs = 0;
    qint64 m_speakerOpenedAtMs = 0;
    qint64 m_watchedAtMs = 0;
    qint64 m_heldUpAtMs = 0;
    qint64 m_stallMs = SPEAKER_STALL_MS;
    bool m_watching = false;
    /// On the application's thread: a speaker is being opened, and whether it was asked for meanwhile.
    bool m_openingSpeaker = false;
    bool m_updateOnceOpened = false;

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<SoundChannel>> m_channels;
    std::vector<std::shared_ptr<SoundChannel>> m_released;
    Samples m_history; ///< The last second in mono, a ring that ends before `m_historyEnd`.
    size_t m_historyEnd = 0;
};

} // namespace mirvala
