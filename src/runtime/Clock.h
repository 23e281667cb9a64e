// The one clock of the application's thread, and the timers and delayed calls that run on it.
#pragma once

#include <QDateTime>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace mirvala {

using namespace std::chrono_literals;
using Millis = std::chrono::milliseconds;

/// Follows real time unless a test freezes it or moves it on.
class Clock {
public:
    /// The calendar time.
    static QDateTime now();
    static qint64 epochMillis();
    /// The time since the process started; it never runs backwards.
    static Millis elapsed();

    /// Jumps ahead, firing every timer on the way at its own moment.
    static void advance(Millis span);
    /// Jumps ahead firing nothing on the way, as a thread that was held up sees it: what fell due runs at the next
    /// pass of the event loop.
    static void stall(Millis span);
    /// Sets the calendar forward or back, as a time service or a hand sets the computer's: the calendar time jumps,
    /// while the elapsed time and the timers go on as they were.
    static void stepCalendar(Millis span);
    /// A frozen clock moves only by advance(). Calls that are already due, such as those without delay, still run.
    static void setFrozen(bool frozen);
};

/// A timer that ends with the object that holds it. Its callback may stop, restart or destroy it.
class Timer {
public:
    enum Mode { Once, Repeating };

    Timer(Millis interval, Mode mode, std::function<void()> callback);
    ~Timer();
    Q_DISABLE_COPY_MOVE(Timer)

    /// Starts the timer; one that is running keeps its due time.
    void start();
    /// Starts a full interval from now.
    void restart();
    void restart(Millis interval);
    void stop();

    bool isRunning() const { return m_slot.has_value(); }
    Millis interval() const { return m_interval; }
    /// The periods that the running tick of a repeating timer stands for: more than one when the thread was held up
    /// past the next tick, whose calls are not made up for.
    int periods() const { return m_periods; }

private:
    friend class Schedule;
    using Slot = std::pair<Millis, quint64>; // due time, then order of starting

    Millis m_interval;
    Mode m_mode;
    std::shared_ptr<std::function<void()>> m_callback;
    std::optional<Slot> m_slot;
    int m_periods = 1;
};

/// Calls `callback` once after `delay`, unless `owner` has died by then.
void callLater(QObject* owner, Millis delay, std::function<void()> callback);

} // namespace mirvala
