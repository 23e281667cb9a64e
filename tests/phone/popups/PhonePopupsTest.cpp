#include "foundation/Config.h"
#include "phone/RCMobileEvent.h"
#include "phone/loading/Loading.h"
#include "phone/popups/ClassInformation.h"
#include "phone/popups/Notices.h"
#include "phone/popups/RCPopupWindow.h"
#include "support/ui/Ui.h"

namespace mirvala::test {
namespace {

class PhonePopups : public testing::Test {
protected:
    Ui ui;
    QObject owner;
};

TEST_F(PhonePopups, AToastClosesItselfUnlessItWaitsForALoad)
{
    RCPopupWindow::show(&owner, "Saved");
    RCPopupWindow* waiting = RCPopupWindow::show(&owner, "Working", true);
    ui.advanceClock(2s);
    EXPECT_EQ(ui.texts(), QStringList{"Working"});
    waiting->send(RCMobileEvent::CLOSE_LOADING_PAGE);
    EXPECT_FALSE(ui.shows("Working"));
}

TEST_F(PhonePopups, AnAlertOnlyAnswersAndKeepsItsFirstTurn)
{
    auto* alert = makeView<RCPopupNoticeAlert>(&owner, "Delete it?", true);
    const Recorder accepted(*alert, RCMobileEvent::OK_ALERT_WINDOW);
    config().mobileLandscapeStatus = true;
    alert->open(Popup::Modal);
    ui.tap("cancelBtn");
    ui.tap("okBtn");
    EXPECT_EQ(accepted.size(), 1u);

    alert->close();
    config().mobileLandscapeStatus = false;
    alert->open(Popup::Modal);
    EXPECT_EQ(ui.property("noticeArea", "rotation"), 90);
}

TEST_F(PhonePopups, TheClassInformationWindowsAnswerTheirButtons)
{
    const Recorder reports(ui.show<RCMoreButtonsWindow>(), RCMobileEvent::REPORT);
    ui.tap("classInfo");
    ui.tap("report");
    EXPECT_EQ(reports.size(), 1u);

    makeView<RCPopupSignWindow>(&owner)->open();
    ui.screenshot("sign-in");
    ui.tap("close");
    EXPECT_FALSE(ui.has("RCPopupSignWindow"));

    makeView<RCPopupFeedAndReportWindow>(&owner, true)->open();
    ui.tap("reason#3");
    EXPECT_EQ(ui.property("reason#3", "selected"), true);
    ui.screenshot("report");
    ui.tap("done");
    EXPECT_FALSE(ui.has("RCPopupFeedAndReportWindow"));
}

TEST_F(PhonePopups, TheFloatingSpinnerCoversItsOwnerUntilItIsClosed)
{
    QQuickItem* area = ui.showQml("Item { Item { x: 40; y: 100; width: 400; height: 300 } }").childItems().first();
    auto* loading = makeView<DynamicLoading>(&owner);
    loading->popUp(area);
    area->setSize({500, 200});
    EXPECT_EQ(ui.bounds("DynamicLoading"), QRectF(40, 100, 500, 200));

    loading->close();
    area->setWidth(100);
    EXPECT_FALSE(ui.has("lab_pop"));
}

} // namespace
} // namespace mirvala::test
