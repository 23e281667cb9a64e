/*
 * Opens the phone's popups in a rendered Ui, presses their buttons by name, and checks the events
 * they send and what is left on the screen. Popups are made for an owner and closed by the clock,
 * by an event, by a button or by their caller, depending on the kind. One test stands apart: it
 * looks for dark pixels at the corners of a card in a picture of the window.
 */
#include "foundation/Config.h"
#include "phone/RCMobileEvent.h"
#include "phone/loading/Loading.h"
#include "phone/popups/ClassInformation.h"
#include "phone/popups/Notices.h"
#include "phone/popups/RCPopupWindow.h"
#include "support/ui/Ui.h"
#include "toolkit/Theme.h"

namespace mirvala::test {
namespace {

class PhonePopups : public testing::Test {
protected:
    Ui ui;
    QObject owner;
};

/// The columns of a card's rounded corners in `picture`, within `box` of the window, that show what lies beneath after
/// they have reached the card: a gap between a corner and the side below or above it.
int gapsInCorners(const QImage& picture, QRectF box, qreal radius)
{
    // Each column of the two left corners is walked from the top down and from the bottom up, over
    // two radii. The first loop goes to the card's white, the second looks for something darker
    // after it: greys 0, 120, 255, 200, 255 make one gap. Whatever lies beneath must be darker
    // than 250.
    int gaps = 0;
    for (int x = int(box.left()) + 2; x < box.left() + radius; ++x) {
        for (const int step : {1, -1}) {
            int y = step > 0 ? int(box.top()) : int(box.bottom());
            const int end = step > 0 ? int(box.top() + 2 * radius) : int(box.bottom() - 2 * radius);
            while (y != end && qGray(picture.pixel(x, y)) < 250)
                y += step;
            for (; y != end; y += step) {
                if (qGray(picture.pixel(x, y)) < 250) {
                    ++gaps;
                    break;
                }
            }
        }
    }
    return gaps;
}

// On a screen scaled down to a small window, a popup's card is white to its rounded corners, wherever it lies between
// the window's pixels: no line of what lies beneath shows where a corner meets a side.
TEST(PhonePopupCard, HasNoGapsAtItsCornersOnAScreenScaledDown)
{
    for (const auto& [deviceName, window] : {std::pair{"pad", QSize(562, 900)}, std::pair{"phone", QSize(506, 900)}}) {
        SCOPED_TRACE(deviceName);
        Ui ui{deviceName};
        const QQuickItem& page = ui.showQml(R"(import Mirvala.Phone
            Rectangle {
                color: "black"
                PopupCard { objectName: "card"; x: 20; width: 600; height: 300 }
            })");
        ui.stage().resize(window);
        ASSERT_EVENTUALLY(ui.stage().screenArea()->scale() < 0.75);
        const qreal scale = ui.stage().screenArea()->scale();
        auto* card = page.findChild<QQuickItem*>("card");
        ASSERT_TRUE(card);
        // Sixteen steps of a quarter unit, each under 0.19 of a window pixel at a scale below
        // 0.75, put the card's edges at many places between pixels.
        for (qreal y = 400; y < 404; y += 0.25) {
            card->setY(y);
            const QRectF box = card->mapRectToScene(card->boundingRect());
            EXPECT_EQ(gapsInCorners(ui.stage().grabWindow(), box, Theme::px(20) * scale), 0) << "a card at " << y;
        }
    }
}

TEST_F(PhonePopups, AToastClosesItselfUnlessItWaitsForALoad)
{
    RCPopupWindow::show(&owner, "Saved");
    RCPopupWindow* waiting = RCPopupWindow::show(&owner, "Working", true);
    // Two seconds suffice for the plain toast, while the one made with true stays until the event.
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
    // Cancel sends no OK and leaves the alert open, or okBtn could not be tapped next; the caller
    // closes it.
    ui.tap("cancelBtn");
    ui.tap("okBtn");
    EXPECT_EQ(accepted.size(), 1u);

    alert->close();
    // The turn was fixed at the first opening: it is still 90 though the status is now false.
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
    // Once closed, the spinner must not come back when its former area changes size.
    area->setWidth(100);
    EXPECT_FALSE(ui.has("lab_pop"));
}

} // namespace
} // namespace mirvala::test
