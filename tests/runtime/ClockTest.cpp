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

} // namespace
} // namespace mirvala::test
