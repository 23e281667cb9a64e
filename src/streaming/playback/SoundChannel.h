// The sound of one source on its way to the mixer: a short queue that absorbs jitter and drift.
#pragma once

#include "streaming/codec/Resampler.h"

#include <deque>
#include <mutex>
#include <optional>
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

    /// Drops what is queued, at once.
    void clear();
    /// Drops what is queued too, but what sounds now dies away over a ramp, and the next sound written swells in, so
    /// that a seek or another file does not cut a wave off mid-swing, nor start one mid-swing.
    void fadeOutAndClear();
    /// Whether a sound dropped by `fadeOutAndClear` is still dying away.
    bool fading() const;
    /// `atUs` is the moment on the clock of `mediaNowUs()` that the pause or resume is meant for. Given here and to
    /// `mixInto`, the sound stops and goes on at that moment within the mixer's block, and not at a block's edge:
    /// otherwise every pause would move the sound against a clock that stood still for exactly as long, by up to a
    /// block, and many pauses would add up.
    void setPaused(bool paused, std::optional<qint64> atUs = std::nullopt);
    void setVolume(double volume);

    /// Adds the next samples to `output`, a block that ends at `endsAtUs`, if that is known.
    void mixInto(std::span<float> output, std::optional<qint64> endsAtUs = std::nullopt);

    /// A pause and a resume ramp the sound over this many frames, 5 ms: a wave cut off mid-swing clicks.
    static constexpr size_t FADE_FRAMES = 240;

private:
    size_t queued() const { return m_queue.size() - m_head; }
    /// Pads the queue with silence or cuts its newest samples.
    void resizeQueue(size_t count);
    void dropOldest(size_t count);
    /// Plays the queue at its full level, after what is left of a resume's ramp.
    void play(std::span<float> output);
    /// Plays the rest of a pause's ramp, and tells how many samples of `output` it took; what it plays stays queued.
    size_t fadeOut(std::span<float> output);
    void resume(size_t silentFrames);
    /// Mixes a block that begins at `startsAtUs` while paused, up to the pause's moment and through the moments of
    /// the resumes and pauses that came before the mixer got to them.
    void mixPaused(std::span<float> output, std::optional<qint64> startsAtUs);

    /// Ramps in the first samples written after `fadeOutAndClear`.
    void swellIn(Samples::iterator begin, Samples::iterator end);

    mutable std::mutex m_mutex;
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
    /// Frames that were still due before the pause, which play in full before the sound dies away.
    size_t m_dueBeforePause = 0;
    /// Frames of the next block that lie before the resume, which stay silent.
    size_t m_silentBeforeResume = 0;
    std::optional<qint64> m_mixedUntilUs;
    /// The moments of a resume that came before any block was mixed since its pause, and of the pauses and resumes
    /// that followed it, in turn.
    std::deque<qint64> m_toggles;
    /// What dies away after `fadeOutAndClear`, ramped down already, and how much of it has been mixed.
    Samples m_tail;
    size_t m_tailMixed = 0;
    bool m_swellsIn = false;
    size_t m_lowestFill = 0;
    size_t m_writtenSinceTrim = 0;
};

} // namespace mirvala
