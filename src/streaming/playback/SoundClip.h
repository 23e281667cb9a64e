// A short sound held in memory, played through the one mixer.
#pragma once

#include "runtime/Clock.h"
#include "streaming/codec/Resampler.h"

#include <memory>

namespace mirvala {

class SoundChannel;

/// The sound is in the mixer only while it plays, so that the speaker is not kept open for it. Playing again cuts
/// off the playback that runs and starts from the beginning, so two never sound over each other.
class SoundClip {
public:
    SoundClip();
    ~SoundClip();
    Q_DISABLE_COPY_MOVE(SoundClip)

    void setSamples(Samples samples);
    bool loaded() const { return !m_samples.empty(); }
    /// Nothing happens while there is no sound.
    void play();
    void stop();
    bool playing() const { return m_end.isRunning(); }
    Millis length() const;

private:
    std::shared_ptr<SoundChannel> m_channel;
    Samples m_samples;
    Timer m_end;
};

} // namespace mirvala
