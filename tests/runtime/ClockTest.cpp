#include "runtime/Sleep.h"
#include "support/Testing.h"

namespace mirvala::test {
namespace {

TEST(Clock, AdvancingFiresEachTimerAtItsOwnMoment)
{
    Clock::setFrozen(true);
    const Millis start = Clock::elapsed();
    QStringList fired;
    const auto note = [&](QString name) {
        return [&, name] { fired << name + QString::number((Clock::elapsed() - start).count()); };
    };
    Timer repeating(400ms, Timer::Repeating, note("r"));
    Timer once(500ms, Timer::Once, note("o"));
    repeating.start();
    once.start();

    Clock::advance(300ms);
    once.start();
    repeating.restart();
    Clock::advance(900ms);

    EXPECT_EQ(fired, QStringList({"o500", "r700", "r1100"}));
    EXPECT_FALSE(once.isRunning());
}

// A held-up thread gets one call of a repeating timer for the ticks that it missed, which tells how many they were,
// and the timer keeps its rhythm after it.
TEST(Clock, AStallGivesOneCallThatCountsTheTicksItSwallowed)
{
    Clock::setFrozen(true);
    const Millis start = Clock::elapsed();
    QStringList fired;
    Timer repeating(400ms, Timer::Repeating, [&] {
        fired << QString("%1x%2").arg((Clock::elapsed() - start).count()).arg(repeating.periods());
    });
    repeating.start();
    Clock::advance(400ms);
    Clock::stall(900ms);
    EXPECT_EVENTUALLY(fired.size() == 2);
    Clock::advance(500ms);
    EXPECT_EQ(fired, QStringList({"400x1", "1300x2", "1600x1"}));
}

TEST(Clock, NothingFiresAfterItsOwnerHasGone)
{
    int ticks = 0;
    auto owner = std::make_unique<QObject>();
    std::unique_ptr<Timer> timer;
    timer = std::make_unique<Timer>(10ms, Timer::Repeating, [&] {
        timer.reset();
        owner.reset();
        ++ticks;
    });
    timer->start();
    callLater(owner.get(), 1min, [&] { ticks += 100; });

    ASSERT_EVENTUALLY(ticks == 1);
    Clock::advance(2min);
    EXPECT_EQ(ticks, 1);
}

TEST(Clock, AFrozenClockRunsOnlyWhatIsDue)
{
    Clock::setFrozen(true);
    const QDateTime before = Clock::now();
    QObject owner;
    QStringList calls;
    callLater(&owner, 1ms, [&] { calls << "later"; });
    callLater(&owner, 0ms, [&] { calls << "now"; });
    settle(20ms);
    EXPECT_EQ(calls, QStringList{"now"});
    EXPECT_EQ(Clock::now(), before);

    Clock::setFrozen(false);
    EXPECT_EVENTUALLY(calls.size() == 2);
}

// A suspended computer wakes with the calendar moved on and its timers where they stood; the time asleep stays counted
// whether the clock is frozen or runs.
TEST(Clock, ASleepMovesTheCalendarAndTheTimeAsleepButNoTimer)
{
    Clock::setFrozen(true);
    const Millis elapsed = Clock::elapsed();
    const Millis asleep = Sleep::total();
    const qint64 calendar = Clock::epochMillis();
    int ticks = 0;
    Timer timer(1s, Timer::Repeating, [&] { ++ticks; });
    timer.start();

    Sleep::pass(10min);
    settle(20ms);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(Clock::elapsed(), elapsed);
    EXPECT_EQ(Sleep::total() - asleep, 10min);
    EXPECT_EQ(Clock::epochMillis() - calendar, 10 * 60 * 1000);

    Clock::setFrozen(false);
    EXPECT_GE(Sleep::total() - asleep, 10min);
    EXPECT_LT(Sleep::total() - asleep, 10min + 1s);
    Clock::setFrozen(true);
    EXPECT_GE(Sleep::total() - asleep, 10min);
    EXPECT_LT(Sleep::total() - asleep, 10min + 1s);
    Clock::advance(1s);
    EXPECT_EQ(ticks, 1);
}

} // namespace
} // namespace mirvala::test
