// The sound of one source on its way to the mixer: a short queue that absorbs jitter and drift.
#pragma once

#include "streaming/codec/Resampler.h"

#include <mutex>
#include <span>

namespace mirvala {

/// Thread-safe. Samples are in the mixer's format.
class SoundChannel {
public:
    /// Plays as soon as an even flow allows; a delay that has built up is cut again.
    void writeLive(const Samples& samples);

    /// Plays in `startsInMs`, give or take what can pass without a gap or a cut. Of sound due in the past, only what
    /// is still to come plays.
    void writeAt(const Samples& samples, qint64 startsInMs);

    void clear();
    void setPaused(bool paused);
    void setVolume(double volume);

    /// Adds the next samples to `output`.
    void mixInto(std::span<float> output);

    /// A pause and a resume ramp the sound over this many frames, 5 ms: a wave cut off mid-swing clicks.
    static constexpr size_t FADE_FRAMES = 240;

private:
    size_t queued() const { return m_queue.size() - m_head; }
    /// Pads the queue with silence or cuts its newest samples.
    void resizeQueue(size_t count);
    void dropOldest(size_t count);

    std::mutex m_mutex;
    // Played samples are only counted off at the front and moved out in bulk now and then, so that a mix does not
    // move the whole queue each time.
    Samples m_queue;
    size_t m_head = 0;
    float m_volume = 1;
    bool m_paused = false;
    /// How far the ramps of the last pause and resume have come.
    size_t m_fadedOutFrames = FADE_FRAMES;
    size_t m_fadeOutStart = 0;
    size_t m_fadedInFrames = FADE_FRAMES;
    size_t m_lowestFill = 0;
    size_t m_writtenSinceTrim = 0;
};

} // namespace mirvala
