// The short chime that the speaker page plays, so that the user can tell whether the speaker works.
#pragma once

#include "runtime/Clock.h"

#include <functional>
#include <memory>

namespace mirvala {

class SoundChannel;

/// Plays through the one mixer, so the speaker volume and the output meter cover it like any other sound.
class TestSound {
public:
    explicit TestSound(std::function<void()> ended);
    ~TestSound();

    /// From the start; a playback that runs is cut off first.
    void play();
    void stop();
    bool playing() const { return m_end.isRunning(); }
    static Millis length();

private:
    std::shared_ptr<SoundChannel> m_channel;
    Timer m_end;
};

} // namespace mirvala
