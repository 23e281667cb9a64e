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

/// Thread-safe. The speaker is open only while something sounds; without one the mix runs on unheard.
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

    const Samples& render(int frames);
    void updateSpeakerSoon();
    void updateSpeaker();
    /// Under the lock.
    void removeLocked(const std::shared_ptr<SoundChannel>& channel);

    std::atomic<double> m_volume = 1;
    Taps<Samples> m_output;
    std::unique_ptr<DeviceThread> m_speaker;

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<SoundChannel>> m_channels;
    std::vector<std::shared_ptr<SoundChannel>> m_released;
    Samples m_history; ///< The last second in mono, a ring that ends before `m_historyEnd`.
    size_t m_historyEnd = 0;
    Samples m_block;
};

} // namespace mirvala
