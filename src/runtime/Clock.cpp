/*
 * Keeps one schedule behind Clock, Sleep, Timer and callLater(). Elapsed time is a real monotonic
 * reading plus an offset, and advancing, stalling or freezing only changes that offset, while
 * calendar steps and sleep are counted separately. Timers wait in a map sorted by due time; a
 * single Qt timer is set for the first of them, and its timeout runs what is due and sets it
 * again. Nothing here locks, so all calls belong on one thread.
 */
#include "runtime/Clock.h"
#include "runtime/Sleep.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <limits>
#include <map>

#ifdef Q_OS_LINUX
#include <time.h>
#endif

namespace mirvala {
namespace {

/// The monotonic clock that the elapsed time and the timers run on stops while the computer is suspended; the boot
/// clock goes on. What lies between them is the time spent asleep.
Millis systemAsleep()
{
#ifdef Q_OS_LINUX
    timespec boot{};
    timespec monotonic{};
    if (clock_gettime(CLOCK_BOOTTIME, &boot) != 0 || clock_gettime(CLOCK_MONOTONIC, &monotonic) != 0)
        return 0ms;
    const auto millis = [](const timespec& time) { return qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000; };
    return Millis(std::max<qint64>(millis(boot) - millis(monotonic), 0));
#else
    return 0ms;
#endif
}

} // namespace

/// All running timers in order of their due time, woken by a single Qt timer.
class Schedule {
public:
    // Never destroyed, because static objects stop their timers during exit.
    static Schedule& instance()
    {
        static auto* schedule = new Schedule;
        return *schedule;
    }

    Millis elapsed() const { return m_offset + (m_frozen ? 0ms : Millis(m_realTime.elapsed())); }

    qint64 epochMillis() const
    {
        return m_calendarStep +
               (m_frozen ? m_epochAtZero + m_offset.count() : QDateTime::currentMSecsSinceEpoch() + m_offset.count());
    }

    void stepCalendar(Millis span) { m_calendarStep += span.count(); }

    // The two system clocks are read one after the other: the difference may wobble by a millisecond, but what is
    // told never goes back.
    Millis asleep() const
    {
        // While frozen, the offset alone counts, since setFrozen() has folded the real sleep into
        // it.
        m_asleepTold = std::max(m_asleepTold, m_asleepOffset + (m_frozen ? 0ms : systemAsleep() - m_asleepAtStart));
        return m_asleepTold;
    }

    void suspend(Millis span)
    {
        span = std::max(span, 0ms);
        m_asleepOffset += span;
        // Sleep moves the calendar but not the elapsed time, so timers do not come due through it.
        m_calendarStep += span.count();
    }

    void add(Timer& timer, Millis due)
    {
        remove(timer);
        // The running number keeps keys unique and lets timers with the same due time fire in the
        // order they were started.
        timer.m_slot = Timer::Slot{due, m_nextOrder++};
        const auto position = m_timers.emplace(*timer.m_slot, &timer).first;
        if (position == m_timers.begin())
            setAlarm();
    }

    void remove(Timer& timer)
    {
        // The alarm is left as it is. If it was meant for this timer, it goes off, finds nothing
        // due and is set for the next one.
        if (timer.m_slot)
            m_timers.erase(*timer.m_slot);
        timer.m_slot.reset();
    }

    void advance(Millis span)
    {
        const Millis target = elapsed() + span;
        // The first entry is looked up anew each round, so a timer started by a callback also
        // fires if it falls due by the target.
        while (!m_timers.empty() && nextDue() <= target) {
            moveTo(nextDue());
            fireNext();
        }
        moveTo(target);
        setAlarm();
    }

    void stall(Millis span)
    {
        m_offset += std::max(span, 0ms);
        setAlarm();
    }

    void setFrozen(bool frozen)
    {
        if (frozen == m_frozen)
            return;
        const Millis realTime(m_realTime.elapsed());
        m_epochAtZero = QDateTime::currentMSecsSinceEpoch() - realTime.count();
        // Folds the real reading into the offset or takes it out, so elapsed() does not jump.
        // Frozen at 5000 ms, the offset grows by 5000; thawed at 8000 it shrinks by 8000, and
        // -3000 + 8000 is 5000 again.
        m_offset += frozen ? realTime : -realTime;
        const Millis realAsleep = systemAsleep() - m_asleepAtStart;
        m_asleepOffset += frozen ? realAsleep : -realAsleep;
        m_frozen = frozen;
        setAlarm();
    }

private:
    // Elapsed time and sleep both count from here, the first use of instance().
    Schedule() : m_asleepAtStart(systemAsleep()) { m_realTime.start(); }

    Millis nextDue() const { return m_timers.begin()->first.first; }
    void moveTo(Millis moment) { m_offset += std::max(moment - elapsed(), 0ms); }

    // Timers that a callback starts wait for the next round, so that sockets and input are never starved.
    void fireDue()
    {
        // A timer started during this round has an order number of at least m_nextOrder, so even
        // one without delay sorts at or after this end.
        const Timer::Slot end{elapsed(), m_nextOrder};
        while (!m_timers.empty() && m_timers.begin()->first < end)
            fireNext();
        setAlarm();
    }

    void fireNext()
    {
        Timer& timer = *m_timers.begin()->second;
        // Must be read before remove() erases the entry.
        const Millis due = nextDue();
        remove(timer);
        if (timer.m_mode == Timer::Repeating) {
            // Keep the rhythm, but do not make up for ticks that a stall has swallowed: one call tells how many
            // periods it stands for.
            const Millis period = std::max(timer.m_interval, 1ms);
            const auto late = std::max(elapsed() - due, 0ms);
            // With a period of 100, due at 1000 and reached at 1350, the tick stands for 1 + 350 /
            // 100 = 4 periods and the next is due at 1400.
            timer.m_periods = int(std::min<qint64>(1 + late / period, std::numeric_limits<int>::max()));
            // Queued before the callback runs, so that the callback can still stop or restart the
            // timer.
            add(timer, due + period * timer.m_periods);
        }
        // This shared copy keeps the function alive when the callback destroys its own timer;
        // after the call the timer must not be touched.
        const auto callback = timer.m_callback;
        try {
            (*callback)();
        } catch (const std::exception& error) {
            qWarning("Uncaught exception in a timer: %s", error.what());
        }
    }

    void setAlarm()
    {
        if (m_timers.empty() || !QCoreApplication::instance())
            return;
        // The application owns the alarm, and the QPointer turns null when the application goes.
        if (!m_alarm) {
            m_alarm = new QTimer(QCoreApplication::instance());
            m_alarm->setSingleShot(true);
            m_alarm->setTimerType(Qt::PreciseTimer);
            QObject::connect(m_alarm, &QTimer::timeout, [this] { fireDue(); });
        }
        // A wait of more than a day is cut into pieces: the early alarm fires nothing and is set
        // again.
        const Millis wait = std::clamp<Millis>(nextDue() - elapsed(), 0ms, 24h);
        if (!m_frozen || wait == 0ms)
            m_alarm->start(wait);
    }

    std::map<Timer::Slot, Timer*> m_timers;
    quint64 m_nextOrder = 0;
    QElapsedTimer m_realTime;
    Millis m_offset{0};
    Millis m_asleepAtStart;
    Millis m_asleepOffset{0};
    mutable Millis m_asleepTold{0};
    qint64 m_epochAtZero = 0;
    qint64 m_calendarStep = 0;
    bool m_frozen = false;
    QPointer<QTimer> m_alarm;
};

QDateTime Clock::now()
{
    return QDateTime::fromMSecsSinceEpoch(epochMillis());
}

qint64 Clock::epochMillis()
{
    return Schedule::instance().epochMillis();
}

Millis Clock::elapsed()
{
    return Schedule::instance().elapsed();
}

void Clock::advance(Millis span)
{
    Schedule::instance().advance(span);
}

void Clock::stall(Millis span)
{
    Schedule::instance().stall(span);
}

void Clock::stepCalendar(Millis span)
{
    Schedule::instance().stepCalendar(span);
}

Millis Sleep::total()
{
    return Schedule::instance().asleep();
}

void Sleep::pass(Millis span)
{
    Schedule::instance().suspend(span);
}

void Clock::setFrozen(bool frozen)
{
    Schedule::instance().setFrozen(frozen);
}

Timer::Timer(Millis interval, Mode mode, std::function<void()> callback)
    : m_interval(interval), m_mode(mode), m_callback(std::make_shared<std::function<void()>>(std::move(callback)))
{
}

Timer::~Timer()
{
    stop();
}

void Timer::start()
{
    if (!isRunning())
        restart();
}

void Timer::restart()
{
    // add() drops the earlier slot first, so a running timer is moved and not entered twice.
    Schedule::instance().add(*this, Clock::elapsed() + m_interval);
}

void Timer::restart(Millis interval)
{
    m_interval = interval;
    restart();
}

void Timer::stop()
{
    Schedule::instance().remove(*this);
}

namespace {

// Lives as a child of the owner, whose death destroys the timer and with it the pending call.
class DelayedCall : public QObject {
public:
    DelayedCall(QObject* owner, Millis delay, std::function<void()> callback)
        : QObject(owner), m_timer(delay, Timer::Once, [this, callback = std::move(callback)] {
              // Deleted first, so the callback may destroy the owner. The callback itself lives in
              // the closure, which Schedule::fireNext() holds until the call returns.
              delete this;
              callback();
          })
    {
        m_timer.start();
    }

private:
    Timer m_timer;
};

} // namespace

void callLater(QObject* owner, Millis delay, std::function<void()> callback)
{
    Q_ASSERT(owner);
    new DelayedCall(owner, delay, std::move(callback));
}

} // namespace mirvala
