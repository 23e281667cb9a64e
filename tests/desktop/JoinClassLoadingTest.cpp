// The loading bar of the editions' connecting views, on a stage of its own.
#include "desktop/webnew/RCJoinClassLoading.h"
#include "support/ui/Ui.h"

namespace mirvala::test {
namespace {

TEST(JoinClassLoading, FillsOnceInTwoSecondsEachTimeItIsPutOnScreen)
{
    Ui ui{"desktop"};
    QObject owner;
    RCJoinClassLoading* bar = makeView<RCJoinClassLoading>(&owner);
    EXPECT_EQ(bar->fillWidth(), 0);
    EXPECT_FALSE(bar->filling()) << "nothing moves before it is shown";

    ui.stage().setContent(bar);
    EXPECT_TRUE(bar->filling());
    EXPECT_EQ(ui.bounds("loadingTrack").size(), QSizeF(345, 9));
    settle(1000ms);
    EXPECT_GT(bar->fillWidth(), 60) << "eased in and out: half the time is well on its way";
    EXPECT_LT(bar->fillWidth(), 285);
    ASSERT_EVENTUALLY(!bar->filling());
    EXPECT_EQ(bar->fillWidth(), RCJoinClassLoading::TRACK_WIDTH);
    EXPECT_EQ(ui.bounds("loadingFill").width(), 345);
    settle(300ms);
    EXPECT_EQ(bar->fillWidth(), RCJoinClassLoading::TRACK_WIDTH) << "and it stays full";
    EXPECT_TRUE(ui.texts().isEmpty()) << "no percentage and no text of its own";

    // Taken off the screen and put back, it starts again from empty.
    ui.stage().setContent(nullptr);
    bar->setParentItem(nullptr);
    ui.stage().setContent(bar);
    EXPECT_TRUE(bar->filling());
    EXPECT_LT(bar->fillWidth(), 40);
}

} // namespace
} // namespace mirvala::test
