// What the playback of a video and of music have in common when a whole class is to stay in step.
#pragma once

#include "classroom/media/RCMediaSharingEvent.h"
#include "runtime/Clock.h"

namespace mirvala {

/// The controller reports its position once a second. Everybody else keeps the latest report as a target, and for a
/// while after starting jumps there whenever the own position is too far off.
class SharedPlayback : public QObject {
public:
    using Report = std::function<void(const MediaAction&)>;

    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(double position) = 0;
    /// Takes the controller's position.
    virtual void init(double position) = 0;

    /// What the class has last asked for; the end of the medium does not change it.
    bool isPlaying() const { return m_playing; }

    void reportNow() { reportPosition(); }
    /// Takes the next position as a first one, as when joining.
    void forgetClassPosition() { m_inited = false; }

protected:
    static constexpr Millis TICK = 1s;
    static constexpr double TOLERATED_DRIFT_SECONDS = 3;

    explicit SharedPlayback(Report report) : m_report(std::move(report)) {}

    virtual void reportPosition() = 0;
    virtual void correctDrift() = 0;

    void stopTimers()
    {
        m_timerSync.stop();
        m_timerSeek.stop();
    }

    Report m_report;
    Timer m_timerSync{TICK, Timer::Repeating, [this] { reportPosition(); }};
    Timer m_timerSeek{TICK, Timer::Repeating, [this] { correctDrift(); }};
    double m_seekTime = 0;
    bool m_inited = false;
    bool m_playing = false;
};

} // namespace mirvala
