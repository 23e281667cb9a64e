/*
 * Checks how SkinnedButton turns presses, quick clicks, the space key and hover into clicks and
 * states, in small QML scenes whose handlers count into properties of the root item. Input comes
 * in two ways: through the driver of Ui for whole gestures, and as mouse events sent by hand where
 * a time stamp or the moment between press and release matters. The counts run on within a scene,
 * so a step put in between shifts the expectations after it.
 */
#include "support/ui/Items.h"
#include "support/ui/Ui.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>

namespace mirvala::test {
namespace {

/// Clicks at the middle of `item` with presses stamped by the window system at the given times.
void clickAt(Stage& stage, QQuickItem& item, const QList<int>& times)
{
    const QPointF at = item.mapToScene({item.width() / 2, item.height() / 2});
    for (const int time : times) {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The buttons held are those after the event: the left one once pressed, none once
            // released.
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent event(type, at, stage.mapToGlobal(at), Qt::LeftButton, held, {});
            // The stamp stands in for real time, so clicks can lie any distance apart without the
            // test waiting.
            event.setTimestamp(quint64(time));
            // Delivered before the call returns, so a count can be read straight after clickAt().
            QCoreApplication::sendEvent(&stage, &event);
        }
    }
}

TEST(SkinnedButton, ClicksWhenReleasedOverItByMouseFingerOrSpace)
{
    for (const Pointer pointer : {Pointer::Mouse, Pointer::Finger}) {
        // A new scene for each pointer, so that the count starts at 0 and no hover or press is
        // carried over.
        Ui ui;
        QQuickItem& root = ui.showQml(R"(Item {
            property int clicks
            SkinnedButton { objectName: "button"; width: 300; height: 100; onClicked: parent.clicks++ }
        })");
        const auto clicks = [&] { return root.property("clicks").toInt(); };

        ui.tap("button", {0.5, 0.5}, pointer);
        EXPECT_EQ(clicks(), 1);
        // A y of 3 is three times the height of 100: the release falls 200 below the button's
        // lower edge.
        ui.drag("button", {{0.5, 0.5}, {0.5, 3}}, pointer);
        EXPECT_EQ(clicks(), 1) << "a press taken off the button";
        ui.drag("button", {{0.5, 0.5}, {0.5, 3}, {0.6, 0.5}}, pointer);
        EXPECT_EQ(clicks(), 2) << "a press taken off and brought back";
        EXPECT_FALSE(ui.property("button", "down").toBool());
    }

    Ui ui;
    QQuickItem& root = ui.showQml(R"(Item {
        property int clicks
        SkinnedButton { objectName: "button"; width: 300; height: 100; onClicked: parent.clicks++ }
    })");
    ui.doubleTap("button");
    EXPECT_EQ(root.property("clicks").toInt(), 2) << "two quick taps";
    EXPECT_FALSE(ui.property("button", "visualFocus").toBool()) << "a click takes no focus";
    // The same key is pressed before and after Tab, which shows that the focus, and not the
    // earlier clicks, lets it through.
    ui.press(Qt::Key_Space);
    EXPECT_EQ(root.property("clicks").toInt(), 2) << "space without the focus";
    ui.press(Qt::Key_Tab);
    EXPECT_TRUE(ui.property("button", "visualFocus").toBool());
    ui.press(Qt::Key_Space);
    EXPECT_EQ(root.property("clicks").toInt(), 3);
}

TEST(SkinnedButton, AToggleTakesADoubleOrTripleClickAsOneAndOtherButtonsCountEach)
{
    Ui ui;
    QQuickItem& root = ui.showQml(R"(Item {
        property int toggles
        property int presses
        SkinnedButton {
            objectName: "toggle"; width: 300; height: 100; mergesQuickClicks: true; onClicked: parent.toggles++
        }
        SkinnedButton { objectName: "plain"; y: 200; width: 300; height: 100; onClicked: parent.presses++ }
    })");
    const auto count = [&](const char* name) { return root.property(name).toInt(); };
    QQuickItem& toggle = *findItems("toggle").first();
    QQuickItem& plain = *findItems("plain").first();
    // With an interval of 400 ms this is 133: three clicks at 0, 133 and 266 all fall within one
    // interval, while 3 * 133 + 10 = 409 falls outside it. The 10 also makes up for what the
    // division drops.
    const int quick = QGuiApplication::styleHints()->mouseDoubleClickInterval() / 3;

    ui.doubleTap("toggle");
    EXPECT_EQ(count("toggles"), 1) << "a double click";
    // The bases 100000 and 200000 are much farther apart than the interval, so the second series
    // does not continue the first.
    clickAt(ui.stage(), toggle, {100000, 100000 + quick, 100000 + 2 * quick});
    EXPECT_EQ(count("toggles"), 2) << "a triple click";
    clickAt(ui.stage(), toggle, {200000, 200000 + 3 * quick + 10});
    EXPECT_EQ(count("toggles"), 4) << "two clicks a moment apart";
    EXPECT_FALSE(ui.property("toggle", "down").toBool());
    ui.tap("toggle");
    EXPECT_EQ(count("toggles"), 5);
    // Equal stamps of 0 must not pass for two clicks 0 ms apart: both count, 5 + 2 = 7.
    clickAt(ui.stage(), toggle, {0, 0});
    EXPECT_EQ(count("toggles"), 7) << "clicks that came without a time";
    // Merging is for the mouse: two taps of a finger add two, and so does space pressed twice
    // below.
    ui.tap("toggle", {0.5, 0.5}, Pointer::Finger);
    ui.tap("toggle", {0.5, 0.5}, Pointer::Finger);
    EXPECT_EQ(count("toggles"), 9) << "two quick taps of a finger";
    ui.press(Qt::Key_Tab);
    ui.press(Qt::Key_Space);
    ui.press(Qt::Key_Space);
    EXPECT_EQ(count("toggles"), 11) << "space twice";

    // A press let go off the toggle clicked nothing, so the click that follows it at once is the first.
    const QPointF on = toggle.mapToScene({150, 50}), off = toggle.mapToScene({150, 150});
    for (const auto& [type, at] : {std::pair{QEvent::MouseButtonPress, on}, std::pair{QEvent::MouseMove, off},
                                   std::pair{QEvent::MouseButtonRelease, off}}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, ui.stage().mapToGlobal(at), Qt::LeftButton, held, {});
        event.setTimestamp(400000);
        QCoreApplication::sendEvent(&ui.stage(), &event);
    }
    EXPECT_EQ(count("toggles"), 11);
    // Within the interval of the press that was let go elsewhere: had that press counted as a
    // first click, this one would be merged and the count would stay 11.
    clickAt(ui.stage(), toggle, {400000 + quick});
    EXPECT_EQ(count("toggles"), 12) << "a click just after a press let go elsewhere";

    // The same spacing that the toggle took as one click gives three here.
    clickAt(ui.stage(), plain, {300000, 300000 + quick, 300000 + 2 * quick});
    EXPECT_EQ(count("presses"), 3);
}

// A click that puts a toggle where it was: the double click's second press repeats the first only when the first
// fell on a toggle too (a new board's New in the old one's spot), not on a menu item or the button that opened it.
TEST(SkinnedButton, ADoubleClickWhoseFirstPressOpenedTheToggleClicksItOnlyAfterAnotherToggle)
{
    for (const bool openerMerges : {false, true}) {
        Ui ui;
        QQuickItem& root = ui.showQml(QString(R"(Item {
            property int opened
            property int toggles
            SkinnedButton {
                objectName: "opener"; width: 300; height: 100; mergesQuickClicks: %1
                onClicked: { parent.opened++; visible = false }
            }
            SkinnedButton {
                objectName: "toggle"; width: 300; height: 100; mergesQuickClicks: true
                visible: parent.opened > 0; onClicked: parent.toggles++
            }
        })")
                                          .arg(openerMerges ? "true" : "false"));
        // The opener hides at its first click and the toggle appears in the same 300 × 100 spot,
        // so the second press lands on the toggle and `opened` stays 1.
        ui.doubleTap("opener");
        EXPECT_EQ(root.property("opened").toInt(), 1);
        EXPECT_EQ(root.property("toggles").toInt(), openerMerges ? 0 : 1) << "the opener merges: " << openerMerges;
        // Adds one in either case, 0 + 1 or 1 + 1: what the opener did has no effect on a later
        // double click.
        ui.doubleTap("toggle");
        EXPECT_EQ(root.property("toggles").toInt(), openerMerges ? 1 : 2) << "then a double click on the toggle";
    }
}

TEST(SkinnedButton, ShowsHoverWithoutTakingItFromWhatHoldsItAndDropsItWhenHidden)
{
    Ui ui;
    QQuickItem& root = ui.showQml(R"(Item {
        readonly property bool held: around.hovered
        HoverHandler { id: around }
        SkinnedButton { objectName: "button"; width: 300; height: 100 }
    })");
    ui.hover("button");
    EXPECT_TRUE(ui.property("button", "hovered").toBool());
    EXPECT_TRUE(root.property("held").toBool()) << "a layout that shows its buttons while hovered keeps them";
    // The button is the first child item although the HoverHandler is declared before it, since a
    // handler is not an item.
    root.childItems().first()->setVisible(false);
    // Read from the item itself: ui.property() would wait for the hidden button to show, and
    // throw.
    EXPECT_FALSE(root.childItems().first()->property("hovered").toBool());
}

// A press taken off the button and let go there leaves the pointer elsewhere, and the button looks as it rests.
TEST(SkinnedButton, APressLetGoOffTheButtonLeavesItNeitherDownNorHovered)
{
    Ui ui;
    ui.showQml(R"(Item { SkinnedButton { objectName: "button"; width: 300; height: 100 } })");
    const QRectF button = ui.bounds("button");
    // The centre is (150, 50), and one height further down is (150, 150), 50 below the button. The
    // window has the size of the logical screen, so these bounds serve as window positions.
    const QPoint on = button.center().toPoint(), off = (button.center() + QPointF(0, button.height())).toPoint();
    ui.hover("button");
    // Press, move and release are separate here, as drag() would leave no chance to read `down` in
    // between.
    QTest::mousePress(&ui.stage(), Qt::LeftButton, {}, on);
    QTest::mouseMove(&ui.stage(), off);
    EXPECT_FALSE(ui.property("button", "down").toBool());
    QTest::mouseRelease(&ui.stage(), Qt::LeftButton, {}, off);
    // Gives late events time to arrive, so that a hover which came back after the release would be
    // seen.
    settle(100ms);
    EXPECT_FALSE(ui.property("button", "down").toBool());
    EXPECT_FALSE(ui.property("button", "hovered").toBool());

    QTest::mousePress(&ui.stage(), Qt::LeftButton, {}, on);
    QTest::mouseMove(&ui.stage(), off);
    // Back over the button, though 5 beside the press: with the pointer resting there, hover has
    // to return.
    QTest::mouseMove(&ui.stage(), on + QPoint(5, 0));
    QTest::mouseRelease(&ui.stage(), Qt::LeftButton, {}, on + QPoint(5, 0));
    settle(100ms);
    EXPECT_TRUE(ui.property("button", "hovered").toBool()) << "let go on it";
}

} // namespace
} // namespace mirvala::test
