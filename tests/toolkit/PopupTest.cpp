#include "foundation/Config.h"
#include "runtime/DeviceProfile.h"
#include "runtime/Texts.h"
#include "support/Environment.h"
#include "support/ui/Ui.h"
#include "toolkit/GestureArea.h"
#include "toolkit/Slot.h"
#include "toolkit/Stage.h"
#include "toolkit/popups/Alert.h"
#include "toolkit/popups/FileChooser.h"
#include "toolkit/popups/RCPopupBase.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScopeGuard>

namespace mirvala::test {
namespace {

/// A frame of two buttons, which count their presses in `clicks`: what a window over it must keep the keys from.
QQuickItem& showFrameBeneath(Ui& ui)
{
    return ui.showQml(R"(Row {
        property int clicks
        SkinnedButton { objectName: "first"; text: "First"; onClicked: ++parent.clicks }
        SkinnedButton { objectName: "second"; text: "Second"; onClicked: ++parent.clicks }
    })");
}

/// Puts what `qml` makes, in the toolkit's types, into `window`.
std::unique_ptr<QQuickItem> fill(QQuickItem& window, const QQuickItem& page, const QString& qml)
{
    QQmlComponent component(qmlEngine(&page));
    component.setData("import QtQuick\nimport Mirvala.Toolkit\n" + qml.toUtf8(), {});
    std::unique_ptr<QQuickItem> content(qobject_cast<QQuickItem*>(component.create()));
    EXPECT_TRUE(content) << component.errorString().toStdString();
    if (content)
        content->setParentItem(&window);
    return content;
}

/// Makes `home` the user's home folder, where the file dialog opens, until what it returns goes.
[[nodiscard]] auto homeAt(const QDir& home)
{
    const QByteArray before = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    return qScopeGuard([before] { qputenv("HOME", before); });
}

TEST(Popup, AModalOneBlocksTheScreenUntilItIsAnswered)
{
    Ui ui;
    QQuickItem& button =
        ui.showQml(R"(SkinnedButton { objectName: "beneath"; property int clicks; onClicked: ++clicks })");
    std::optional<bool> accepted;
    const QPointer alert =
        Alert::ask(&button, "Delete <b>it</b>?", "Question", [&](bool answer) { accepted = answer; });
    alert->open(Popup::Modal);
    ui.advanceClock(500ms);
    ui.screenshot("alert");
    EXPECT_EQ(ui.bounds("Alert").center(), QPointF(360, 640));
    EXPECT_EQ(ui.property("titleBar", "color").value<QColor>(), QColor(0x3498DB));
    const QImage ok = ui.grab("ok");
    EXPECT_EQ(ok.pixelColor(ok.width() / 2, 2), QColor(0x3498DB));

    ui.tap("beneath", {0.1, 0.1});
    ui.tap("beneath", {0.1, 0.1}, Pointer::Finger);
    EXPECT_EQ(button.property("clicks"), 0);
    ui.tap("ok");
    EXPECT_EQ(accepted, true);
    EXPECT_FALSE(alert);
    ui.tap("beneath");
    EXPECT_EQ(button.property("clicks"), 1);
}

// A touch is seen as the mouse, which is one finger. The others must not reach what lies beneath a question or a
// panel either: a tap of a second finger, a swipe or a pinch of two.
TEST(Popup, NoFingerReachesTheControlsAndGesturesBeneathAQuestionOrAPanel)
{
    const struct {
        const char* what;
        QList<QList<Finger>> frames;
    } touches[] = {
        {"a second finger taps",
         {{{1, Finger::Down, {0.5, 1.6}}},
          {{1, Finger::Still, {0.5, 1.6}}, {2, Finger::Down, {0.5, 0.2}}},
          {{1, Finger::Still, {0.5, 1.6}}, {2, Finger::Up, {0.5, 0.2}}},
          {{1, Finger::Up, {0.5, 1.6}}}}},
        {"two fingers swipe",
         {{{1, Finger::Down, {0.9, 0.2}}},
          {{1, Finger::Still, {0.9, 0.2}}, {2, Finger::Down, {0.9, 0.4}}},
          {{1, Finger::Move, {0.5, 0.2}}, {2, Finger::Move, {0.5, 0.4}}},
          {{1, Finger::Move, {0.1, 0.2}}, {2, Finger::Move, {0.1, 0.4}}},
          {{1, Finger::Up, {0.1, 0.2}}, {2, Finger::Up, {0.1, 0.4}}}}},
        {"two fingers pinch",
         {{{1, Finger::Down, {0.5, 0.8}}, {2, Finger::Down, {0.5, 1.2}}},
          {{1, Finger::Move, {0.5, 0.5}}, {2, Finger::Move, {0.5, 1.5}}},
          {{1, Finger::Up, {0.5, 0.5}}, {2, Finger::Up, {0.5, 1.5}}}}},
    };
    for (const bool isQuestion : {true, false}) {
        for (const auto& [what, frames] : touches) {
            const std::string label = (isQuestion ? "question: " : "panel: ") + std::string(what);
            Ui ui;
            QQuickItem& screen = ui.showQml(R"(Item {
                width: 720
                height: 1280
                property int clicks
                property int panelTaps
                GestureArea {
                    anchors.fill: parent
                    SkinnedButton { objectName: "beneath"; width: 720; height: 640; onClicked: ++parent.parent.clicks }
                }
                InputBarrier {
                    objectName: "panel"
                    anchors.fill: parent
                    visible: false
                    onClicked: ++parent.panelTaps
                    SkinnedButton {
                        objectName: "inside"
                        y: 1100; width: 720; height: 180
                        onClicked: ++parent.parent.clicks
                    }
                }
            })");
            View& view = ui.show<View>();
            screen.setParentItem(&view);
            QList<Gesture::Type> gestures;
            view.listen(GESTURE, &view, [&](const Gesture& gesture) { gestures.append(gesture.type); });
            QPointer<Alert> alert;
            if (isQuestion) {
                alert = Alert::ask(&screen, "Leave the class?", "Question", [](bool) {});
                alert->open(Popup::Modal);
                ui.advanceClock(500ms);
            } else {
                screen.findChild<QQuickItem*>("panel")->setVisible(true);
            }

            ui.touch("beneath", frames);
            EXPECT_EQ(screen.property("clicks"), 0) << label;
            EXPECT_EQ(gestures, QList<Gesture::Type>()) << label;

            if (!isQuestion) {
                // The panel itself still answers one finger, and so do its own controls.
                const int panelTaps = screen.property("panelTaps").toInt();
                ui.tap("panel", {0.5, 0.5}, Pointer::Finger);
                ui.tap("inside", {0.5, 0.5}, Pointer::Finger);
                EXPECT_EQ(screen.property("panelTaps"), panelTaps + 1) << label;
                EXPECT_EQ(screen.property("clicks"), 1) << label;
            }
        }
    }
}

// A question that comes up while a finger is already down beneath it, as one from the server may: that finger no
// longer swipes, pans or clicks what the question covers.
TEST(Popup, AQuestionThatComesUpTakesTheFingerAlreadyDownBeneathIt)
{
    Ui ui;
    QQuickItem& screen = ui.showQml(R"(Item {
        width: 720
        height: 1280
        property int clicks
        GestureArea {
            anchors.fill: parent
            SkinnedButton { objectName: "beneath"; width: 720; height: 640; onClicked: ++parent.parent.clicks }
        }
    })");
    View& view = ui.show<View>();
    screen.setParentItem(&view);
    QList<Gesture::Type> gestures;
    view.listen(GESTURE, &view, [&](const Gesture& gesture) { gestures.append(gesture.type); });

    for (const QPointF at : {QPointF(0.9, 0.5), QPointF(0.9, 1.5)}) {
        const std::string label = at.y() < 1 ? "on a button" : "on the gesture area";
        ui.touch("beneath", {{{1, Finger::Down, at}}});
        QPointer<Alert> alert = Alert::ask(&screen, "Leave the class?", "Question", [](bool) {});
        alert->open(Popup::Modal);
        ui.advanceClock(500ms);
        ui.touch(
            "beneath",
            {{{1, Finger::Move, {0.5, at.y()}}}, {{1, Finger::Move, {0.1, at.y()}}}, {{1, Finger::Up, {0.1, at.y()}}}});
        EXPECT_EQ(gestures, QList<Gesture::Type>()) << label;
        EXPECT_EQ(screen.property("clicks"), 0) << label;
        alert->close();
        ui.advanceClock(500ms);
        gestures.clear();
    }

    // Answered, the screen beneath takes fingers as before.
    ui.swipeLeft("beneath");
    EXPECT_TRUE(gestures.contains(Gesture::Swipe));
    ui.tap("beneath", {0.5, 0.5}, Pointer::Finger);
    EXPECT_EQ(screen.property("clicks"), 1);
}

// A panel with a dimmed backdrop that comes up while a finger is down on the view beneath, as the operations of a
// camera or the list of what to share do: a second finger on the backdrop must not make that finger a pinch, nor may
// it go on panning beneath. The backdrop still closes at a tap, and the panel's own buttons answer.
TEST(Popup, APanelThatComesUpTakesTheFingerAlreadyDownBeneathIt)
{
    enum Opening { Shown, Made, ByASecondFinger, Growing };
    for (const Opening opening : {Shown, Made, ByASecondFinger, Growing}) {
        const std::string label = opening == Shown             ? "shown when it opens"
                                  : opening == Made            ? "made when it opens"
                                  : opening == ByASecondFinger ? "opened by a second finger beside"
                                                               : "growing over it as it slides in";
        Ui ui;
        QQuickItem& screen = ui.showQml(R"(Item {
            id: screen
            width: 720
            height: 1280
            property int clicks
            property int panelTaps
            property bool made
            GestureArea {
                width: 720
                height: 1180
                SkinnedButton { objectName: "beneath"; width: 720; height: 640; onClicked: ++screen.clicks }
            }
            SkinnedButton { objectName: "opener"; y: 1180; width: 720; height: 100; onClicked: shown.visible = true }
            component Panel: InputBarrier {
                width: 720
                height: 1280
                onClicked: { ++screen.panelTaps; visible = false }
                SkinnedButton { objectName: "inside"; y: 1100; width: 720; height: 180; onClicked: ++screen.clicks }
            }
            Panel { id: shown; objectName: "panel"; visible: false }
            Loader { anchors.fill: parent; active: screen.made; sourceComponent: Panel { objectName: "madePanel" } }
        })");
        View& view = ui.show<View>();
        screen.setParentItem(&view);
        QList<Gesture::Type> gestures;
        view.listen(GESTURE, &view, [&](const Gesture& gesture) { gestures.append(gesture.type); });

        ui.touch("beneath", {{{1, Finger::Down, {0.5, 1.5}}}});
        if (opening == Made)
            screen.setProperty("made", true);
        else if (opening == Shown)
            screen.findChild<QQuickItem*>("panel")->setVisible(true);
        else if (opening == Growing) {
            auto* panel = screen.findChild<QQuickItem*>("panel");
            panel->setHeight(100);
            panel->setVisible(true);
            for (const qreal height : {400, 800, 1280}) {
                ui.touch("beneath", {{{1, Finger::Move, {0.5, 1.5 + height / 10000}}}});
                panel->setHeight(height);
            }
        } else
            ui.touch("beneath", {{{1, Finger::Still, {0.5, 1.5}}, {2, Finger::Down, {0.5, 1.95}}},
                                 {{1, Finger::Still, {0.5, 1.5}}, {2, Finger::Up, {0.5, 1.95}}}});
        ASSERT_TRUE(ui.has(opening == Made ? "madePanel" : "panel")) << label;
        gestures.clear();
        ui.touch("beneath", {{{1, Finger::Still, {0.5, 1.5}}, {3, Finger::Down, {0.5, 1.0}}},
                             {{1, Finger::Move, {0.5, 1.8}}, {3, Finger::Move, {0.4, 0.7}}},
                             {{1, Finger::Move, {0.2, 1.9}}, {3, Finger::Move, {0.3, 0.4}}},
                             {{1, Finger::Up, {0.2, 1.9}}, {3, Finger::Up, {0.3, 0.4}}}});
        EXPECT_EQ(gestures, QList<Gesture::Type>()) << label;
        EXPECT_EQ(screen.property("clicks"), 0) << label;

        ui.tap("inside", {0.5, 0.5}, Pointer::Finger);
        EXPECT_EQ(screen.property("clicks"), 1) << label;
        ui.tap(opening == Made ? "madePanel" : "panel", {0.5, 0.3}, Pointer::Finger);
        EXPECT_EQ(screen.property("panelTaps"), 1) << label;
        EXPECT_EQ(gestures, QList<Gesture::Type>()) << label;
    }
}

// A bar lies over the content without closing it: one that comes up by itself over a finger, or grows over it, leaves
// the stroke or pan that finger makes to the content.
TEST(Popup, ABarThatComesUpOrGrowsOverAFingerLeavesItsStrokeAlone)
{
    enum Coming { Shown, Grown };
    for (const Coming coming : {Shown, Grown}) {
        const std::string label = coming == Shown ? "shown over it" : "grown over it";
        Ui ui;
        QQuickItem& screen = ui.showQml(R"(Item {
            width: 720
            height: 1280
            GestureArea { objectName: "content"; width: 720; height: 1280 }
            InputBarrier {
                objectName: "bar"
                y: 1000
                width: 720
                height: 280
                takesFingersBeneath: false
                SkinnedButton { objectName: "answer"; width: 200; height: 280; property int clicks; onClicked: ++clicks }
            }
        })");
        View& view = ui.show<View>();
        screen.setParentItem(&view);
        QList<Gesture::Type> gestures;
        view.listen(GESTURE, &view, [&](const Gesture& gesture) { gestures.append(gesture.type); });
        auto* bar = screen.findChild<QQuickItem*>("bar");
        if (coming == Shown)
            bar->setVisible(false);
        else
            bar->setHeight(100);

        ui.touch("content", {{{1, Finger::Down, {0.5, 0.9}}}});
        if (coming == Shown)
            bar->setVisible(true);
        else
            bar->setHeight(280);
        ui.touch("content",
                 {{{1, Finger::Move, {0.5, 0.7}}}, {{1, Finger::Move, {0.5, 0.5}}}, {{1, Finger::Up, {0.5, 0.5}}}});
        EXPECT_TRUE(gestures.contains(Gesture::Pan)) << label << ": " << gestures.size();

        ui.tap("answer", {0.5, 0.5}, Pointer::Finger);
        EXPECT_EQ(screen.findChild<QQuickItem*>("answer")->property("clicks"), 1) << label;
    }
}

/// Where the shadow round `box` in `picture`, `depth` pixels deep, turns darker again when each of its sides is walked
/// from the middle out past the corners.
QStringList seamsAround(const QImage& picture, QRect box, int depth)
{
    const QRect around = box.adjusted(-depth - 2, -depth - 2, depth + 2, depth + 2);
    const QPoint middle = box.center();
    QStringList seams;
    for (int off = 2; off <= depth; ++off) {
        const QPoint starts[] = {{middle.x(), box.top() - off},
                                 {middle.x(), box.bottom() + off},
                                 {box.left() - off, middle.y()},
                                 {box.right() + off, middle.y()}};
        for (const QPoint from : starts) {
            const bool alongRow = from.x() == middle.x();
            for (const int sign : {-1, 1}) {
                const QPoint step = alongRow ? QPoint(sign, 0) : QPoint(0, sign);
                int last = qGray(picture.pixel(from));
                for (QPoint at = from + step; around.contains(at); at += step) {
                    const int gray = qGray(picture.pixel(at));
                    // A level of rounding in the scaled picture is no seam.
                    if (gray < last - 1) {
                        seams += QString("%1,%2").arg(at.x()).arg(at.y());
                        break;
                    }
                    last = std::max(last, gray);
                }
            }
        }
    }
    return seams;
}

// A card's shadow fades evenly round its corners, on a screen shown at its own size and on a phone's or a pad's screen
// scaled down to a small window: walked along each side from its middle out past the corners, it only grows lighter,
// with no seam where a corner meets a side, wherever the card lies between the window's pixels.
TEST(Popup, ACardsShadowHasNoSeamsAtItsCornersOnAScreenScaledDown)
{
    struct Case {
        const char* device;
        QSize window;
    };
    for (const auto& [deviceName, window] :
         {Case{"pad", {562, 900}}, Case{"phone", {506, 900}}, Case{"phone", {720, 1280}}}) {
        SCOPED_TRACE(QString("%1 in %2x%3").arg(deviceName).arg(window.width()).arg(window.height()).toStdString());
        Ui ui{deviceName};
        const QQuickItem& page = ui.showQml(R"(Rectangle {
            color: "white"
            Item {
                objectName: "card"
                width: 500; height: 400
                Shadow { anchors.fill: parent; blur: 21; radius: 30 }
                Rectangle { anchors.fill: parent; radius: 30; color: "white" }
            }
        })");
        ui.stage().resize(window);
        const QSizeF screen = device().screen;
        const qreal scale = screen.scaled(window, Qt::KeepAspectRatio).width() / screen.width();
        ASSERT_EVENTUALLY(qFuzzyCompare(ui.stage().screenArea()->scale(), scale));
        const int depth = int(21 * scale) - 1;
        auto* card = page.findChild<QQuickItem*>("card");
        ASSERT_TRUE(card);
        for (const QPointF at : {QPointF(60, 300), QPointF(71, 211), QPointF(101, 517), QPointF(93, 400)}) {
            card->setPosition(at);
            const QRect box = card->mapRectToScene(card->boundingRect()).toRect();
            EXPECT_EQ(seamsAround(ui.stage().grabWindow(), box, depth), QStringList())
                << "a card at " << at.x() << "," << at.y();
        }
    }
}

// A desktop window can be resized while a question stands: it stays in the middle, and nothing beneath takes a click.
TEST(Popup, AModalOneStaysCentredAndCoversAResizedWindow)
{
    Ui ui{"desktop"};
    QQuickItem& button =
        ui.showQml(R"(SkinnedButton { objectName: "beneath"; property int clicks; onClicked: ++clicks })");
    ui.stage().resize(1024, 640);
    EXPECT_EVENTUALLY(ui.bounds("beneath").width() == 1024);
    const QPointer alert = Alert::ask(&button, "Leave?", "Question", [](bool) {});
    alert->open(Popup::Modal);
    ui.advanceClock(500ms);
    EXPECT_EQ(ui.bounds("Alert").center(), QPointF(512, 320));

    ui.stage().resize(1440, 900);
    EXPECT_EVENTUALLY(ui.bounds("beneath").width() == 1440);
    EXPECT_EQ(ui.bounds("Alert").center(), QPointF(720, 450));
    ui.tap("beneath", {0.95, 0.95});
    EXPECT_EQ(button.property("clicks"), 0);
}

// The frames centre their dialogs on themselves. A window that grows, as when it is maximised, makes the frame larger
// before the layer the dialogs lie in: a dialog is not held back at the edge of the smaller window.
TEST(Popup, OneCentredOnTheFrameComesToTheMiddleOfAWindowThatGrows)
{
    Ui ui{"desktop"};
    QQuickItem& frame = ui.showQml(R"(Item { objectName: "frame" })");
    ui.stage().resize(1024, 640);
    EXPECT_EVENTUALLY(ui.bounds("frame").width() == 1024);
    QObject owner;
    const QPointer alert = Alert::show(&owner, "Hello");
    alert->center(&frame);
    ui.advanceClock(500ms);
    EXPECT_EQ(ui.bounds("Alert").center(), QPointF(512, 320));

    for (const QSize window : {QSize(1920, 1080), QSize(1024, 640), QSize(1440, 900)}) {
        ui.stage().resize(window);
        EXPECT_EVENTUALLY(ui.bounds("frame").size() == QSizeF(window));
        EXPECT_EQ(ui.bounds("Alert").center(), QRectF(QPointF(), QSizeF(window)).center()) << window.width();
    }
}

// A dialog dragged towards a corner, such as a host's quiz moved aside, comes back into a window made smaller; one
// bigger than the window keeps its title bar at the top left, where it can be dragged.
TEST(Popup, OneMovedAsideStaysInsideAWindowThatShrinks)
{
    Ui ui{"desktop"};
    ui.showQml(R"(Item { objectName: "beneath" })");
    ui.stage().resize(1440, 900);
    EXPECT_EVENTUALLY(ui.bounds("beneath").width() == 1440);
    QObject owner;
    const QPointer alert = Alert::show(&owner, "Hello");
    ui.advanceClock(500ms);
    const QSizeF size = ui.bounds("Alert").size();
    ui.drag("Alert/titleBar", {{0.5, 0.5}, {1.3, 4}, {2.0, 7}});
    ASSERT_GT(ui.bounds("Alert").right(), 1100);
    ASSERT_GT(ui.bounds("Alert").bottom(), 700);

    ui.stage().resize(1024, 640);
    EXPECT_EVENTUALLY(ui.bounds("beneath").width() == 1024);
    EXPECT_EQ(ui.bounds("Alert"), QRectF(QPointF(1024 - size.width(), 640 - size.height()), size));
    ui.stage().resize(1440, 900);
    EXPECT_EVENTUALLY(ui.bounds("beneath").width() == 1440);
    EXPECT_EQ(ui.bounds("Alert").topLeft(), QPointF(1024 - size.width(), 640 - size.height()))
        << "it stays where it was put";

    alert->setSize({1200, 800});
    ui.stage().resize(1024, 640);
    EXPECT_EVENTUALLY(ui.bounds("beneath").width() == 1024);
    EXPECT_EQ(ui.bounds("Alert").topLeft(), QPointF(0, 0));
}

// While a question stands the keys are its own: a field beneath that asks for them again, as the chat does, gets
// none, nor does it get them back when a question under the one on top is closed first.
TEST(Popup, AModalOneKeepsTheKeysUntilItCloses)
{
    Ui ui{"desktop"};
    QQuickItem& field = ui.showQml(R"(InputField { objectName: "beneath" })");
    ui.tap("beneath");
    ASSERT_TRUE(field.hasActiveFocus());
    const QPointer first = Alert::ask(&field, "First?", "Question", [](bool) {});
    const QPointer second = Alert::ask(&field, "Second?", "Question", [](bool) {});
    first->open(Popup::Modal);
    second->open(Popup::Modal);
    EXPECT_TRUE(second->hasActiveFocus());

    field.forceActiveFocus();
    ui.typeText("a");
    first->close();
    ui.typeText("b");
    EXPECT_TRUE(second->hasActiveFocus());
    EXPECT_EQ(field.property("text").toString(), "");

    second->close();
    EXPECT_TRUE(field.hasActiveFocus());
    ui.typeText("c");
    EXPECT_EQ(field.property("text").toString(), "c");
}

// A dialog that is put away gives the keys back to the field written in last beside it, and when that field has gone
// with another dialog, as the notes opened over the settings, to the one written in before it: the chat.
TEST(Popup, AModelessOneGivesTheKeysToAFieldStillThereWhenTheLastHasGone)
{
    Ui ui{"desktop"};
    QQuickItem& field = ui.showQml(R"(InputField { objectName: "chat"; width: 200; height: 30 })");
    ui.tap("chat");
    ui.typeText("Half");
    struct Dialog : RCPopupBase {};
    QObject owner;
    const QPointer settings = makeView<Dialog>(&owner);
    const QPointer notes = makeView<Dialog>(&owner);
    notes->setSize({300, 200});
    QQmlComponent component(qmlEngine(&field));
    component.setData("import Mirvala.Toolkit\nInputField { objectName: \"note\"; width: 200; height: 30 }", {});
    std::unique_ptr<QQuickItem> note(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(note) << component.errorString().toStdString();
    note->setParentItem(notes);

    settings->open();
    settings->takeKeys();
    notes->open();
    notes->takeKeysInto("note");
    ui.typeText("note");
    ASSERT_EQ(note->property("text").toString(), "note");
    notes->close();
    EXPECT_TRUE(settings->hasActiveFocus());
    settings->close();
    ui.typeText(" a line");
    EXPECT_EQ(field.property("text").toString(), "Half a line");
}

// The keyboard alone answers a question: Tab and Shift+Tab go round its own buttons, never to the controls beneath
// that come first in the window, and Space presses the one they reach.
TEST(Popup, AModalOnesButtonsAreReachedByTabAndShiftTab)
{
    Ui ui{"desktop"};
    QQuickItem& page = showFrameBeneath(ui);
    std::optional<bool> accepted;
    const QPointer alert = Alert::ask(&page, "Leave?", "Question", [&](bool answer) { accepted = answer; });
    alert->open(Popup::Modal);
    ui.advanceClock(500ms);
    const auto focused = [&] {
        const QQuickItem* item = ui.stage().activeFocusItem();
        return item ? item->objectName() : QString();
    };
    QStringList forwards, backwards;
    for (int i = 0; i < 4; ++i) {
        ui.press(Qt::Key_Tab);
        forwards << focused();
    }
    for (int i = 0; i < 4; ++i) {
        ui.press(Qt::Key_Tab, Qt::ShiftModifier);
        backwards << focused();
    }
    EXPECT_EQ(forwards, QStringList({"closeButton", "cancel", "ok", "closeButton"}));
    EXPECT_EQ(backwards, QStringList({"ok", "cancel", "closeButton", "ok"}));
    EXPECT_TRUE(ui.property("Alert/ok", "visualFocus").toBool()) << "the reached button shows it";

    ui.press(Qt::Key_Tab, Qt::ShiftModifier);
    ui.press(Qt::Key_Space);
    EXPECT_EQ(accepted, false);
    EXPECT_EQ(page.property("clicks").toInt(), 0);
}

// A modeless window that covers the whole screen, as the class notes do, leaves no control beneath in sight: Tab and
// Shift+Tab go round its own, or Space would press a button that nobody sees and Escape would no longer reach it.
TEST(Popup, AModelessOneThatCoversTheScreenKeepsTabAmongItsOwnControls)
{
    Ui ui{"desktop"};
    QQuickItem& page = showFrameBeneath(ui);
    struct Notes : RCPopupBase {};
    QObject owner;
    const QPointer notes = makeView<Notes>(&owner);
    const auto content = fill(*notes, page,
                              "Column {\n"
                              "    property int saves\n"
                              "    InputField { objectName: \"note\"; width: 200; height: 30 }\n"
                              "    SkinnedButton { objectName: \"save\"; text: \"Save\"; onClicked: ++parent.saves }\n"
                              "}");
    ASSERT_TRUE(content);
    notes->open();
    notes->cover();
    notes->takeKeysInto("note");
    for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
        for (int i = 0; i < 3; ++i) {
            ui.press(Qt::Key_Tab, modifiers);
            const QQuickItem* focused = ui.stage().activeFocusItem();
            EXPECT_TRUE(focused && notes->isAncestorOf(focused)) << "the keys went beneath the notes";
        }
    }
    for (int i = 0; i < 4 && ui.stage().activeFocusItem()->objectName() != "save"; ++i)
        ui.press(Qt::Key_Tab);
    ui.press(Qt::Key_Space);
    EXPECT_EQ(page.property("clicks").toInt(), 0) << "a button beneath the notes was pressed";
    EXPECT_EQ(content->property("saves").toInt(), 1);
}

// A card that comes over the notes, as a vote does, takes the keys: Tab goes round its controls and the notes', and
// never to the frame's beneath the notes, also from nowhere.
TEST(Popup, TabFromACardOverTheNotesNeverReachesTheFrameTheyCover)
{
    Ui ui{"desktop"};
    QQuickItem& page = showFrameBeneath(ui);
    struct Window : RCPopupBase {};
    QObject owner;
    const QString buttons = "Row {\n"
                            "    SkinnedButton { objectName: \"one\"; text: \"One\" }\n"
                            "    SkinnedButton { objectName: \"two\"; text: \"Two\" }\n"
                            "}";
    const QPointer notes = makeView<Window>(&owner);
    const auto notesContent = fill(*notes, page, buttons);
    notes->open();
    notes->cover();
    const QPointer card = makeView<Window>(&owner);
    const auto cardContent = fill(*card, page, buttons);
    card->setSize({200, 60});
    card->open();
    card->takeKeys();
    QStringList visited;
    for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
        for (int i = 0; i < 5; ++i) {
            ui.press(Qt::Key_Tab, modifiers);
            const QQuickItem* focused = ui.stage().activeFocusItem();
            ASSERT_TRUE(focused && (notes->isAncestorOf(focused) || card->isAncestorOf(focused)))
                << "the keys went beneath the notes to " << (focused ? focused->objectName().toStdString() : "");
            visited << (card->isAncestorOf(focused) ? "card " : "notes ") + focused->objectName();
        }
    }
    EXPECT_TRUE(visited.contains("card two") && visited.contains("notes one")) << visited.join(", ").toStdString();

    ui.stage().contentItem()->forceActiveFocus();
    ui.press(Qt::Key_Tab);
    const QQuickItem* focused = ui.stage().activeFocusItem();
    EXPECT_TRUE(focused && (notes->isAncestorOf(focused) || card->isAncestorOf(focused)));
    ui.press(Qt::Key_Space);
    EXPECT_EQ(page.property("clicks").toInt(), 0) << "a button beneath the notes was pressed";
}

// A question about a control at the window's edge is centred on it only as far as the window lets it: it stays whole.
TEST(Popup, OneCentredOnAnItemAtTheEdgeStaysInsideTheWindow)
{
    Ui ui{"desktop"};
    QQuickItem& page = ui.showQml(R"(Item {
        Rectangle { objectName: "corner"; anchors { right: parent.right; top: parent.top } width: 240; height: 170 }
        Rectangle { objectName: "middle"; anchors.centerIn: parent; width: 240; height: 170 }
    })");
    ui.stage().resize(1440, 900);
    EXPECT_EVENTUALLY(ui.bounds("corner").right() == 1440);
    const QRectF window{0, 0, 1440, 900};
    for (const char* over : {"corner", "middle"}) {
        SCOPED_TRACE(over);
        const QPointer alert = Alert::ask(&page, "Download the plug-in now?", "Notice", [](bool) {});
        alert->open(Popup::Modal);
        alert->center(page.findChild<QQuickItem*>(over));
        ui.advanceClock(500ms);
        const QRectF shown = ui.bounds("Alert");
        EXPECT_TRUE(window.contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width();
        if (QString(over) == "middle")
            EXPECT_EQ(shown.center(), window.center());
        else
            EXPECT_EQ(shown.right(), window.right());
        alert->close();
    }
}

// A window made wider or narrower moves a side panel without changing its size, as the participant list at the right
// of a frame: a question about one of its people goes with it, rather than staying over whatever now lies there.
TEST(Popup, OneCentredOnAnItemFollowsItWhenTheWindowMovesIt)
{
    Ui ui{"desktop"};
    QQuickItem& page = ui.showQml(R"(import QtQuick.Layouts
    Item {
        Rectangle { objectName: "anchored"; anchors { right: parent.right; top: parent.top } width: 400; height: 300 }
        RowLayout {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 300
            spacing: 0
            Item { Layout.fillWidth: true; Layout.fillHeight: true }
            Rectangle { objectName: "laidOut"; Layout.preferredWidth: 400; Layout.fillHeight: true }
        }
    })");
    for (const char* over : {"anchored", "laidOut"}) {
        SCOPED_TRACE(over);
        ui.stage().resize(1200, 900);
        EXPECT_EVENTUALLY(ui.bounds(over).right() == 1200);
        const QPointer alert = Alert::ask(&page, "Remove this person from the class?", "Notice", [](bool) {});
        alert->center(page.findChild<QQuickItem*>(over));
        ui.advanceClock(500ms);
        EXPECT_EQ(ui.bounds("Alert").center().x(), ui.bounds(over).center().x());
        for (const QSize window : {QSize(1440, 900), QSize(1100, 900), QSize(1920, 1080)}) {
            ui.stage().resize(window);
            EXPECT_EVENTUALLY(ui.bounds(over).right() == window.width());
            ui.advanceClock(100ms);
            EXPECT_EQ(ui.bounds("Alert").center().x(), ui.bounds(over).center().x()) << window.width();
            EXPECT_EQ(ui.bounds("Alert").center().y(), ui.bounds(over).center().y()) << window.width();
        }
        alert->close();
    }
}

// A camera's picture leaves its box, and the window, while a prompt about it is open: the prompt stays where it is
// rather than going to where the picture would lie in a box of its own at the window's corner, and goes with it again
// once it is back, resized or not.
TEST(Popup, OneCentredOnAnItemStaysWhileTheItemIsOutOfTheWindow)
{
    Ui ui{"desktop"};
    QQuickItem& page = ui.showQml(R"(Item {
        Item { objectName: "box"; x: 500; y: 300; width: 440; height: 370 }
        Rectangle { objectName: "cell"; x: 100; y: 100; width: 240; height: 170 }
    })");
    ui.stage().resize(1440, 900);
    QQuickItem* box = page.findChild<QQuickItem*>("box");
    QQuickItem* cell = page.findChild<QQuickItem*>("cell");
    cell->setParentItem(box);
    ui.advanceClock(100ms);
    const QPointer prompt = Alert::show(&page, "The camera has no name.", "Notice");
    prompt->center(cell);
    ui.advanceClock(500ms);
    const QRectF shown = ui.bounds("Alert");
    ASSERT_EQ(shown.center(), QPointF(720, 485));

    cell->setParentItem(nullptr);
    ui.advanceClock(500ms);
    EXPECT_EQ(ui.bounds("Alert"), shown);
    cell->setSize({280, 210});
    ui.advanceClock(500ms);
    EXPECT_EQ(ui.bounds("Alert"), shown) << "a picture resized out of the window moved the prompt";

    box->setX(300);
    cell->setParentItem(box);
    ui.advanceClock(500ms);
    EXPECT_EQ(ui.bounds("Alert").center(), QPointF(540, 505));
    prompt->close();
}

TEST(Popup, IsDraggedByItsTitleBarExceptInOneEdition)
{
    for (const auto& [customer, moves] : {std::pair("", true), std::pair(Config::customerZendry, false)}) {
        Ui ui;
        config().customer = customer;
        QObject owner;
        Alert::show(&owner, "Hello");
        const QRectF before = ui.bounds("Alert");
        ui.drag("titleBar", {{0.3, 0.5}, {0.3, 4}});
        EXPECT_EQ(ui.bounds("Alert").y() > before.y() + 100, moves);
    }
}

// A modal dialog let go beyond the window's edge held the whole window with nothing in sight to answer.
TEST(Popup, OneDraggedPastTheWindowsEdgeStopsAtIt)
{
    Ui ui{"desktop"};
    ui.showQml(R"(Item { objectName: "beneath" })");
    ui.stage().resize(1024, 640);
    EXPECT_EVENTUALLY(ui.bounds("beneath").width() == 1024);
    QObject owner;
    Alert::show(&owner, "Hello");
    ui.advanceClock(500ms);
    const QSizeF size = ui.bounds("Alert").size();
    {
        // The test's own input warns of every point outside the window, where these drags go on purpose.
        const QtMessageHandler watcher = qInstallMessageHandler(nullptr);
        const auto restore = qScopeGuard([&] { qInstallMessageHandler(watcher); });
        for (const auto& [towards, corner] :
             {std::pair(QPointF(5, 20), QPointF(1024 - size.width(), 640 - size.height())),
              std::pair(QPointF(-5, -20), QPointF(0, 0))}) {
            ui.drag("Alert/titleBar", {{0.5, 0.5}, QPointF(0.5, 0.5) + towards});
            EXPECT_EQ(ui.bounds("Alert"), QRectF(corner, size));
        }
    }
    ui.drag("Alert/titleBar", {{0.5, 0.5}, {0.7, 2}});
    EXPECT_GT(ui.bounds("Alert").x(), 0) << "and comes back";
    EXPECT_GT(ui.bounds("Alert").y(), 0);
}

TEST(Popup, FadesInAgainAtEveryOpeningAndOpensOnlyOnce)
{
    Ui ui;
    QObject owner;
    // A dialog without a layout of its own is enough: only the frame's behaviour counts here.
    struct Dialog : RCPopupBase {};
    QPointer alert = makeView<Dialog>(&owner);
    alert->setSize({200, 100});
    for (int opening = 0; opening < 2; ++opening) {
        alert->open(Popup::Modal);
        alert->open(Popup::Modal);
        EXPECT_EQ(ui.stage().popupLayer()->childItems().count(alert), 1);
        ui.advanceClock(250ms);
        EXPECT_GT(alert->opacity(), 0.2);
        EXPECT_LT(alert->opacity(), 0.8);
        ui.advanceClock(250ms);
        EXPECT_EQ(alert->opacity(), 1);
        alert->closeButtonClickHandler();
        ASSERT_TRUE(alert) << "closing keeps the popup for its owner to open again";
        EXPECT_FALSE(alert->isOpen());
    }
}

// Qt's own lists and menus open in the window's overlay, above every popup of the stage: one left open would cover
// a question that comes after it and take the clicks meant for it, or stay behind a dialog that has gone.
TEST(Popup, AnOpenListOrMenuClosesBeneathAQuestionAndWithItsDialog)
{
    Ui ui{"desktop"};
    QQuickItem& root = ui.showQml(R"(
        import QtQuick.Controls as C
        Item {
            objectName: "screen"
            C.ComboBox { objectName: "combo"; model: ["one", "two", "three"]; width: 300 }
            C.Button {
                objectName: "menuButton"; x: 400; width: 100
                onClicked: menu.open()
                C.Popup { id: menu; objectName: "menu"; y: parent.height; width: 200; height: 300 }
            }
        }
    )");
    ui.stage().resize(1024, 640);
    const auto opened = [&](const char* name) {
        QObject* popup = root.findChild<QObject*>(name);
        if (popup && popup->inherits("QQuickComboBox"))
            popup = popup->property("popup").value<QObject*>();
        return popup && popup->property("opened").toBool();
    };

    for (const char* opener : {"menuButton", "combo"}) {
        SCOPED_TRACE(opener);
        const char* name = opener == std::string_view("combo") ? "combo" : "menu";
        ui.tap(opener);
        EXPECT_EVENTUALLY(opened(name));
        std::optional<bool> answer;
        const QPointer alert = Alert::ask(&root, "Leave the class?", "Question", [&](bool yes) { answer = yes; });
        alert->open(Popup::Modal);
        ui.advanceClock(500ms);
        EXPECT_FALSE(opened(name));
        ui.tap("ok");
        EXPECT_EQ(answer, true);
    }

    // A dialog with a list in it, which a message from the class closes while the list is open.
    struct Dialog : RCPopupBase {};
    QObject owner;
    const QPointer dialog = makeView<Dialog>(&owner);
    dialog->setSize({400, 300});
    QQmlComponent component(qmlEngine(&root));
    component.setData(R"(
        import QtQuick
        import QtQuick.Controls
        Button {
            objectName: "moreButton"; width: 100; height: 30
            onClicked: more.open()
            Popup { id: more; objectName: "more"; y: parent.height; width: 100; height: 200 }
        }
    )",
                      {});
    std::unique_ptr<QQuickItem> button(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(button) << component.errorString().toStdString();
    button->setParentItem(dialog);
    QObject* list = button->findChild<QObject*>("more");
    dialog->open(Popup::Modal);
    dialog->center();
    ui.advanceClock(500ms);
    ui.tap("moreButton");
    EXPECT_EVENTUALLY(list->property("opened").toBool());
    dialog->close();
    EXPECT_FALSE(list->property("opened").toBool());
    dialog->open();
    ui.advanceClock(500ms);
    EXPECT_FALSE(list->property("visible").toBool()) << "the list comes back with the dialog";
    dialog->close();
}

// A view that its slot lets go, as a tab that another replaces, takes its open menu and the tip under the pointer off
// the screen with it, rather than leave them over what the slot shows next.
TEST(Popup, AnOpenMenuOrTipGoesWithTheViewThatItsSlotLetsGo)
{
    Ui ui{"desktop"};
    QQuickItem& root = ui.showQml(R"(
        import QtQuick.Controls as C
        Item {
            property Item page: SkinnedButton {
                objectName: "tool"; width: 100; height: 30
                onClicked: menu.open()
                C.Popup { id: menu; objectName: "menu"; y: 40; width: 200; height: 200 }
                Tip { objectName: "tip"; visible: parent.hovered; text: "Next page"; delay: 0 }
            }
            Slot { objectName: "slot"; width: 600; height: 400; item: parent.page }
        }
    )");
    auto* slot = root.findChild<Slot*>("slot");
    QQuickItem* page = slot->item();
    QObject* menu = root.findChild<QObject*>("menu");
    QObject* tip = root.findChild<QObject*>("tip");
    const QColor ground = ui.grab().pixelColor(500, 300);
    const auto letGoAndTakeBack = [&] {
        slot->setItem(nullptr);
        settle(100ms);
        EXPECT_EQ(ui.grab().pixelColor(50, 100), ground) << "nothing is left drawn where the menu was";
        EXPECT_EQ(ui.grab().pixelColor(60, 45), ground) << "nor where the tip was";
        slot->setItem(page);
        settle(100ms);
        EXPECT_FALSE(menu->property("visible").toBool()) << "the menu does not come back with the view";
    };

    ui.tap("tool");
    EXPECT_EVENTUALLY(menu->property("opened").toBool());
    letGoAndTakeBack();
    ui.hover("slot", {0.9, 0.9});
    ui.hover("tool");
    EXPECT_EVENTUALLY(tip->property("opened").toBool());
    letGoAndTakeBack();
}

TEST(Popup, TheFileDialogOpensAndCancels)
{
    // Qt's own dialog leaves some kilobytes of its icons' pictures unfreed at exit, the same however often it opens.
    const IgnoredLeaks qtsOwn;
    Ui ui;
    QObject owner;
    std::optional<QString> chosen;
    FileChooser::ask(&owner, {"Keep the board", {"Pictures (*.png)"}, "board.png"},
                     [&](const QString& path) { chosen = path; });
    ASSERT_EVENTUALLY(ui.shows("Pictures (*.png)"));
    ui.screenshot("file-dialog");
    EXPECT_TRUE(ui.shows("Save")) << "a dialog that writes a file says so on its button";
    EXPECT_FALSE(ui.shows("Open"));
    ui.back();
    EXPECT_EVENTUALLY(chosen == "");
}

// The user was writing when he asked to save: a cancelled file dialog gives the keys back to the field, and what he
// typed into the dialog stays out of it.
TEST(Popup, TheFileDialogGivesTheKeysBackToTheFieldThatWasWrittenIn)
{
    const IgnoredLeaks qtsOwn;
    Ui ui{"desktop"};
    QQuickItem& field = ui.showQml(R"(InputField { objectName: "note"; width: 200; height: 30 })");
    ui.tap("note");
    ui.typeText("note");
    QObject owner;
    std::optional<QString> chosen;
    FileChooser::ask(&owner, {"Save the notes", {"Text (*.txt)"}, "notes.txt"},
                     [&](const QString& path) { chosen = path; });
    ASSERT_EVENTUALLY(ui.shows("Text (*.txt)"));
    ui.typeText("x");
    ui.back();
    ASSERT_EVENTUALLY(chosen == "");
    ui.typeText(" after");
    EXPECT_EQ(field.property("text").toString(), "note after");
}

void collectItems(QQuickItem* item, QList<const QQuickItem*>& items)
{
    items.append(item);
    for (QQuickItem* child : item->childItems())
        collectItems(child, items);
}

bool isInButtonBox(const QQuickItem* item)
{
    for (const QQuickItem* above = item->parentItem(); above; above = above->parentItem()) {
        if (above->inherits("QQuickDialogButtonBox"))
            return true;
    }
    return false;
}

// On a phone's or a pad's screen scaled down to a small window, Qt's dialog, which opens outside that screen, is scaled
// with it: it stays whole inside the window, its text has the size of the text around it, and its buttons, whose
// Chinese labels stood below its box on a pad, lie inside it.
TEST(Popup, TheFileDialogIsScaledWithTheScreen)
{
    const IgnoredLeaks qtsOwn;
    const auto restoreLanguage = qScopeGuard([] { setTextLocale("en_US"); });
    struct Case {
        const char* device;
        QSize window;
        const char* language;
    };
    for (const auto& [deviceName, window, language] :
         {Case{"phone", {455, 810}, "en_US"}, Case{"phone", {455, 810}, "zh_CN"}, Case{"pad", {607, 972}, "en_US"},
          Case{"pad", {607, 972}, "zh_CN"}}) {
        SCOPED_TRACE(QString("%1 %2").arg(deviceName, language).toStdString());
        Ui ui{deviceName};
        setTextLocale(language);
        QQuickItem& label = ui.showQml(R"(PlainText { objectName: "beneath"; text: "Share a picture" })");
        ui.stage().resize(window);
        ASSERT_EVENTUALLY(ui.stage().screenArea()->scale() < 0.7);
        QObject owner;
        std::optional<QString> chosen;
        FileChooser::ask(&owner, {"Choose a picture", {"Images (*.png)"}}, [&](const QString& path) { chosen = path; });
        ASSERT_EVENTUALLY(ui.shows("Images (*.png)"));
        ui.screenshot(QString("file-dialog-small-window-%1-%2").arg(deviceName, language));

        const QRectF title = ui.bounds("dialogTitleBarLabel");
        EXPECT_GE(title.left(), 0);
        EXPECT_LE(title.right(), device().screen.width());
        EXPECT_NEAR(title.height(), label.implicitHeight(), label.implicitHeight() / 4);

        QList<const QQuickItem*> items;
        collectItems(ui.stage().contentItem(), items);
        const auto box = std::ranges::find_if(
            items, [](const QQuickItem* item) { return item->inherits("QQuickPopupItem") && item->isVisible(); });
        ASSERT_NE(box, items.end());
        const QRectF inside = (*box)->mapRectToScene((*box)->boundingRect());
        int buttons = 0;
        for (const QQuickItem* item : items) {
            if (!item->inherits("QQuickAbstractButton") || !isInButtonBox(item))
                continue;
            ++buttons;
            const QRectF shown = item->mapRectToScene(item->boundingRect());
            EXPECT_TRUE(inside.contains(shown)) << item->property("text").toString().toStdString() << " reaches "
                                                << shown.bottom() << ", the box " << inside.bottom();
        }
        EXPECT_EQ(buttons, 2);
        ui.back();
        EXPECT_EVENTUALLY(chosen == "");
    }
}

// Cancelling a media choice ends the part of the class that asked, and with it the chooser's owner.
TEST(Popup, AnAnswerThatEndsTheChoosersOwnerLeavesTheDialogWhole)
{
    const IgnoredLeaks qtsOwn;
    Ui ui;
    auto* owner = new QObject;
    bool answered = false;
    FileChooser::ask(owner, {"Open", {"Media Files (*.mp4)"}}, [&](const QString&) {
        answered = true;
        delete owner;
    });
    ASSERT_EVENTUALLY(ui.shows("Media Files (*.mp4)"));
    ui.back();
    EXPECT_EVENTUALLY(answered);
    settle(200ms);
    EXPECT_FALSE(ui.shows("Media Files (*.mp4)"));
}

// Cameras and scanners name their files in capitals: a chooser's filters find "IMG_0001.JPG" as they find "a.jpg".
TEST(Popup, TheFileDialogFindsFilesWhateverTheCaseOfTheirExtension)
{
    const IgnoredLeaks qtsOwn;
    const QDir home(scratchPath("home-in-capitals"));
    ASSERT_TRUE(home.mkpath("."));
    for (const char* name : {"IMG_0001.JPG", "Lesson.Pdf", "notes.TXT"}) {
        QFile file(home.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const auto restoreHome = homeAt(home);

    Ui ui{"desktop"};
    QObject owner;
    std::optional<QString> chosen;
    FileChooser::ask(&owner, {"Choose a document to share", {"All (*.pdf *.jpg)"}},
                     [&](const QString& path) { chosen = path; });
    ASSERT_EVENTUALLY(ui.shows("All (*.pdf *.jpg)"));
    EXPECT_EVENTUALLY(ui.shows("IMG_0001.JPG"));
    EXPECT_TRUE(ui.shows("Lesson.Pdf"));
    EXPECT_FALSE(ui.shows("notes.TXT"));
    ui.screenshot("file-dialog-capitals");

    ui.doubleTap("fileDialogDelegate0");
    EXPECT_EVENTUALLY(chosen.has_value());
    EXPECT_EQ(chosen, home.filePath("IMG_0001.JPG"));
}

// What the label of `written` shows other than the plain text; empty where it shows just that. A button's label
// holds an "&" that it shows as "&&", as one alone marks a shortcut.
QString plainMismatch(const QString& written)
{
    QList<const QQuickItem*> items;
    collectItems(Stage::current()->contentItem(), items);
    const auto label = std::ranges::find_if(items, [&](const QQuickItem* item) {
        if (!item->inherits("QQuickText") || !item->isVisible())
            return false;
        const QString text = item->property("text").toString();
        return text == written ||
               (item->inherits("QQuickMnemonicLabel") && QString(text).replace("&&", "&") == written);
    });
    if (label == items.end()) {
        QStringList shown;
        for (const QQuickItem* item : items) {
            if (item->inherits("QQuickText") && item->isVisible())
                shown << item->property("text").toString();
        }
        return "no label shows it, but " + shown.join(" | ");
    }
    const qreal plain = QFontMetricsF((*label)->property("font").value<QFont>()).horizontalAdvance(written);
    const qreal laidOut = (*label)->property("contentWidth").toReal();
    if (std::abs(laidOut - plain) > 2)
        return QString("laid out %1 wide, where the plain text is %2").arg(laidOut).arg(plain);
    return {};
}

// Folders are named by their users, with the marks that an address reads as its own, and show what they hold.
TEST(Popup, TheFileDialogOpensFoldersOfAnyNameAndShowsNamesAsWritten)
{
    const IgnoredLeaks qtsOwn;
    const QDir home(scratchPath("home-of-marks"));
    const QStringList folders{"Class #3", "Why? Because", "Term %41", "<i>Maths & Physics", "作业 2027"};
    for (const QString& folder : folders) {
        ASSERT_TRUE(home.mkpath(folder));
        QFile lesson(home.filePath(folder + "/<b>lesson.pdf"));
        ASSERT_TRUE(lesson.open(QIODevice::WriteOnly));
    }
    // Qt's reading of "Term %41" would show this one instead.
    ASSERT_TRUE(home.mkpath("Term A"));
    const QString markup = "<b>Week 1 &amp; 2.pdf";
    {
        QFile file(home.filePath(markup));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const auto restoreHome = homeAt(home);

    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        Ui ui{"desktop"};
        QObject owner;
        std::optional<QString> chosen;
        FileChooser::ask(&owner, {"Choose a document to share", {"PDF (*.pdf)"}},
                         [&](const QString& path) { chosen = path; });
        ASSERT_EVENTUALLY(ui.property("fileDialogListView", "count").toInt() == folders.size() + 2);
        EXPECT_EVENTUALLY(plainMismatch(markup).isEmpty()) << qPrintable(plainMismatch(markup));
        EXPECT_EVENTUALLY(plainMismatch(folder).isEmpty()) << qPrintable(plainMismatch(folder));

        auto* list = ui.stage().findChild<QQuickItem*>("fileDialogListView");
        ASSERT_TRUE(list);
        QString row;
        for (int index = 0; index < list->property("count").toInt() && row.isEmpty(); ++index) {
            QQuickItem* item = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
            if (item && item->property("fileName").toString() == folder) {
                row = item->objectName();
                QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 4)); // Contain
            }
        }
        ASSERT_FALSE(row.isEmpty());
        ui.doubleTap(row);
        ASSERT_EVENTUALLY(ui.property("fileDialogListView", "count").toInt() == 1);
        ASSERT_EVENTUALLY(ui.has("fileDialogDelegate0"));
        EXPECT_EQ(ui.property("fileDialogDelegate0", "fileName").toString(), "<b>lesson.pdf");
        EXPECT_EVENTUALLY(plainMismatch("<b>lesson.pdf").isEmpty()) << qPrintable(plainMismatch("<b>lesson.pdf"));
        // The folder's name in the path above the list.
        EXPECT_EVENTUALLY(plainMismatch(folder).isEmpty()) << qPrintable(plainMismatch(folder));
        ui.screenshot("file-dialog-folder-of-marks");

        ui.doubleTap("fileDialogDelegate0");
        EXPECT_EVENTUALLY(chosen.has_value());
        EXPECT_EQ(chosen, home.filePath(folder + "/<b>lesson.pdf"));
    }
}

// On the way into a folder whose name an address misreads, the list shows no other folder's files, not even for a
// moment in which they could be picked: the parent of a "#2", or the "Term A" that "Term %41" reads as.
TEST(Popup, TheFileDialogListsNoOtherFolderOnTheWayIntoOne)
{
    const IgnoredLeaks qtsOwn;
    const QDir home(scratchPath("home-of-lookalikes"));
    for (const char* name : {"Term %41/right.pdf", "Term A/wrong.pdf", "#2/right.pdf", "wrong.pdf"}) {
        ASSERT_TRUE(home.mkpath(QFileInfo(name).path()));
        QFile file(home.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const auto restoreHome = homeAt(home);

    // Whether the misread folder is listed in time to be shown depends on the list's thread: each is opened a few
    // times.
    for (int round = 0; round < 12; ++round) {
        for (const QString folder : {"Term %41", "#2"}) {
            SCOPED_TRACE(folder.toStdString());
            Ui ui{"desktop"};
            QObject owner;
            FileChooser::ask(&owner, {"Choose a document to share", {"PDF (*.pdf)"}}, [](const QString&) {});
            ASSERT_EVENTUALLY(ui.property("fileDialogListView", "count").toInt() == 4);
            auto* list = ui.stage().findChild<QQuickItem*>("fileDialogListView");
            ASSERT_TRUE(list);
            auto* model = qobject_cast<QAbstractItemModel*>(list->property("model").value<QObject*>());
            ASSERT_TRUE(model);
            const int pathRole = model->roleNames().key("filePath");
            const QString inside = home.filePath(folder) + "/";
            QStringList strays;
            QObject::connect(model, &QAbstractItemModel::rowsInserted, &owner,
                             [&](const QModelIndex&, int first, int last) {
                                 for (int row = first; row <= last; ++row) {
                                     const QString path = model->data(model->index(row, 0), pathRole).toString();
                                     if (!path.startsWith(inside))
                                         strays << path;
                                 }
                             });
            QString row;
            for (int index = 0; index < list->property("count").toInt(); ++index) {
                if (ui.property(QString("fileDialogDelegate%1").arg(index), "fileName").toString() == folder)
                    row = QString("fileDialogDelegate%1").arg(index);
            }
            ASSERT_FALSE(row.isEmpty());
            ui.doubleTap(row);
            ASSERT_EVENTUALLY(ui.property("fileDialogListView", "count").toInt() == 1 &&
                              ui.property("fileDialogDelegate0", "fileName").toString() == "right.pdf");
            EXPECT_EQ(strays, QStringList());
        }
    }
}

/// The row of the file dialog's list that shows `name`, or -1.
int rowOf(Ui& ui, const QString& name)
{
    for (int row = 0; row < ui.property("fileDialogListView", "count").toInt(); ++row) {
        if (ui.property(QString("fileDialogDelegate%1").arg(row), "fileName").toString() == name)
            return row;
    }
    return -1;
}

// A folder of thousands of files of every kind is listed whole, and opening it picks nothing: Qt's list kept the row
// that was current in the folder left, and Enter shared that row's file, which nobody had chosen, with the class.
TEST(Popup, TheFileDialogPicksNothingInAFolderJustOpened)
{
    const IgnoredLeaks qtsOwn;
    QDir home(scratchPath("home-of-many"));
    home.removeRecursively();
    ASSERT_TRUE(home.mkpath("Another") && home.mkpath("Many"));
    const QStringList kinds{"pdf", "PDF", "jpg", "docx", "txt", "mp4", ""};
    int listed = 0;
    for (int i = 0; i < 4600; ++i) {
        const QString kind = kinds[i % kinds.size()];
        const QString name =
            QString(i % 2 ? "课件 %1" : "<b>Week #%1").arg(i, 4, 10, QChar('0')) + (kind.isEmpty() ? "" : "." + kind);
        if (i % 41 == 0) {
            ASSERT_TRUE(home.mkpath("Many/" + name));
            ++listed;
            continue;
        }
        QFile file(home.filePath("Many/" + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        listed += kind.compare("pdf", Qt::CaseInsensitive) == 0;
    }
    const auto restoreHome = homeAt(home);

    Ui ui{"desktop"};
    QObject owner;
    std::optional<QString> chosen;
    FileChooser::ask(&owner, {"Choose a document to share", {"PDF (*.pdf)"}},
                     [&](const QString& path) { chosen = path; });
    ASSERT_EVENTUALLY(ui.property("fileDialogListView", "count").toInt() == 2);
    ASSERT_EQ(ui.property("fileDialogDelegate1", "fileName").toString(), "Many");
    ui.doubleTap("fileDialogDelegate1");
    ASSERT_EVENTUALLY(ui.property("fileDialogListView", "count").toInt() == listed);
    settle(300ms);
    EXPECT_EQ(ui.property("fileDialogListView", "currentIndex").toInt(), -1);
    ui.press(Qt::Key_Return);
    settle(300ms);
    ASSERT_FALSE(chosen.has_value()) << qPrintable(chosen.value_or(""));

    // What she picks is what she gets.
    ui.tap("fileDialogDelegate3");
    const QString picked = ui.property("fileDialogDelegate3", "fileName").toString();
    ui.press(Qt::Key_Return);
    EXPECT_EVENTUALLY(chosen.has_value());
    EXPECT_EQ(chosen, home.filePath("Many/" + picked));
}

// Opening the dialog or an ordinary folder, by double-click or by keys, picks nothing either. Qt's list took the
// folder's rows in, as often as not, as an insertion, made the first row current, and the dialog held its file as
// chosen: Enter shared it. Going up still marks the folder just left.
TEST(Popup, TheFileDialogPicksNothingInAFolderOpenedByKeysOrDoubleClick)
{
    const IgnoredLeaks qtsOwn;
    QDir home(scratchPath("home-of-plain-folders"));
    home.removeRecursively();
    for (const char* name :
         {"Aardvark.pdf", "Alpha/x.pdf", "One/only.pdf", "Three/a.pdf", "Three/b.pdf", "Three/c.pdf"}) {
        ASSERT_TRUE(home.mkpath(QFileInfo(name).path()));
        QFile file(home.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const auto restoreHome = homeAt(home);

    // Which way the rows come in depends on the list's thread: each way is tried a few times.
    for (int round = 0; round < 3; ++round) {
        for (const auto& [folder, rows, byKeys] : {std::tuple{"One", 1, false}, std::tuple{"Three", 3, false},
                                                   std::tuple{"One", 1, true}, std::tuple{"Three", 3, true}}) {
            SCOPED_TRACE(QString("%1 by %2").arg(folder, byKeys ? "keys" : "double-click").toStdString());
            Ui ui{"desktop"};
            QObject owner;
            std::optional<QString> chosen;
            FileChooser::ask(&owner, {"Choose a document to share", {"PDF (*.pdf)"}},
                             [&](const QString& path) { chosen = path; });
            ASSERT_EVENTUALLY(ui.property("fileDialogListView", "count").toInt() == 4);
            settle(300ms);
            EXPECT_EQ(ui.property("fileDialogListView", "currentIndex").toInt(), -1);
            ui.press(Qt::Key_Return);
            settle(300ms);
            ASSERT_FALSE(chosen.has_value()) << qPrintable(chosen.value_or(""));
            const int row = rowOf(ui, folder);
            ASSERT_GE(row, 0);
            if (byKeys) {
                for (int step = 0; step <= row; ++step)
                    ui.press(Qt::Key_Down);
                ASSERT_EQ(ui.property("fileDialogListView", "currentIndex").toInt(), row);
                ui.press(Qt::Key_Return);
            } else {
                ui.doubleTap(QString("fileDialogDelegate%1").arg(row));
            }
            ASSERT_EVENTUALLY(ui.property("fileDialogListView", "count").toInt() == rows && rowOf(ui, folder) < 0);
            settle(300ms);
            EXPECT_EQ(ui.property("fileDialogListView", "currentIndex").toInt(), -1);
            ui.press(Qt::Key_Return);
            settle(300ms);
            ASSERT_FALSE(chosen.has_value()) << qPrintable(chosen.value_or(""));

            ui.press(Qt::Key_Up, Qt::AltModifier);
            ASSERT_EVENTUALLY(ui.property("fileDialogListView", "count").toInt() == 4 && rowOf(ui, folder) >= 0);
            settle(300ms);
            EXPECT_EQ(ui.property("fileDialogListView", "currentIndex").toInt(), rowOf(ui, folder));
            ui.press(Qt::Key_Return);
            ASSERT_EVENTUALLY(ui.property("fileDialogListView", "count").toInt() == rows && rowOf(ui, folder) < 0);
            EXPECT_FALSE(chosen.has_value()) << "Enter on the folder just left goes into it again";
        }
    }
}

// Qt's dialog emptied the name of a save when another folder was opened, and put the folder just left in its place on
// the way up: Save did nothing, or would have saved under the folder's name. The name proposed, or the one typed, stays
// in every folder opened.
TEST(Popup, TheSaveDialogKeepsItsNameInEveryFolderOpened)
{
    const IgnoredLeaks qtsOwn;
    const QDir home(scratchPath("home-of-a-quiz-folder"));
    ASSERT_TRUE(home.mkpath("class 3"));
    QFile old(home.filePath("class 3/old.xls"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    const auto restoreHome = homeAt(home);

    for (const QString typed : {"", "Week #2 quiz"}) {
        SCOPED_TRACE(typed.toStdString());
        Ui ui{"desktop"};
        QObject owner;
        std::optional<QString> chosen;
        FileChooser::ask(&owner, {"Save the quiz", {"Excel 97-2003 (*.xls)"}, "quiz.xls"},
                         [&](const QString& path) { chosen = path; });
        ASSERT_EVENTUALLY(ui.property("fileDialogListView", "count").toInt() == 1);
        if (!typed.isEmpty())
            ui.type("fileNameTextField", typed);
        const QString name = typed.isEmpty() ? "quiz.xls" : typed;
        const auto opened = [&ui](const char* first) {
            return ui.property("fileDialogListView", "count").toInt() == 1 &&
                   ui.property("fileDialogDelegate0", "fileName").toString() == first;
        };
        ui.doubleTap("fileDialogDelegate0");
        ASSERT_EVENTUALLY(opened("old.xls"));
        settle(300ms);
        EXPECT_EQ(ui.property("fileNameTextField", "text").toString(), name);
        ui.press(Qt::Key_Up, Qt::AltModifier);
        ASSERT_EVENTUALLY(opened("class 3"));
        settle(300ms);
        EXPECT_EQ(ui.property("fileNameTextField", "text").toString(), name) << "not the folder just left";
        ui.doubleTap("fileDialogDelegate0");
        ASSERT_EVENTUALLY(opened("old.xls"));
        settle(300ms);
        ui.tap("label:Save");
        EXPECT_EVENTUALLY(chosen.has_value());
        EXPECT_EQ(chosen, home.filePath("class 3/" + (typed.isEmpty() ? name : name + ".xls")));
    }
}

// A file picked among the rows of a save puts its name in the field, as typing does; whichever came last stays in
// every folder opened, and Save writes it there.
TEST(Popup, TheSaveDialogKeepsTheNameOfAFilePickedInEveryFolderOpened)
{
    const IgnoredLeaks qtsOwn;
    QDir home(scratchPath("home-of-last-weeks-quiz"));
    home.removeRecursively();
    ASSERT_TRUE(home.mkpath("class 3"));
    for (const char* name : {"last week.xls", "class 3/old.xls"}) {
        QFile file(home.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const auto restoreHome = homeAt(home);

    enum Pick { ByTap, ByKeys };
    const struct {
        const char* typedBefore;
        Pick pick;
        const char* typedAfter;
        const char* kept;
        const char* saved;
    } cases[] = {
        {"", ByTap, "", "last week.xls", "last week.xls"},
        {"", ByKeys, "", "last week.xls", "last week.xls"},
        {"Week #2 quiz", ByTap, "", "last week.xls", "last week.xls"},
        {"", ByTap, "Week #2 quiz", "Week #2 quiz", "Week #2 quiz.xls"},
    };
    for (const auto& [typedBefore, pick, typedAfter, kept, saved] : cases) {
        SCOPED_TRACE(
            QString("%1, picked by %2, %3").arg(typedBefore, pick == ByTap ? "tap" : "keys", typedAfter).toStdString());
        Ui ui{"desktop"};
        QObject owner;
        std::optional<QString> chosen;
        FileChooser::ask(&owner, {"Save the quiz", {"Excel 97-2003 (*.xls)"}, "quiz.xls"},
                         [&](const QString& path) { chosen = path; });
        ASSERT_EVENTUALLY(ui.property("fileDialogListView", "count").toInt() == 2);
        settle(300ms);
        if (*typedBefore)
            ui.type("fileNameTextField", typedBefore);
        const int file = rowOf(ui, "last week.xls");
        ASSERT_GE(file, 0);
        if (pick == ByTap) {
            ui.tap(QString("fileDialogDelegate%1").arg(file));
        } else {
            ui.tap(QString("fileDialogDelegate%1").arg(rowOf(ui, "class 3")));
            ui.press(file > 0 ? Qt::Key_Down : Qt::Key_Up);
        }
        ASSERT_EVENTUALLY(ui.property("fileNameTextField", "text").toString() == "last week.xls");
        if (*typedAfter)
            ui.type("fileNameTextField", typedAfter);

        const auto opened = [&ui](const char* first) {
            return ui.property("fileDialogListView", "count").toInt() == 1 + (QString(first) == "class 3") &&
                   ui.property("fileDialogDelegate0", "fileName").toString() == first;
        };
        ui.doubleTap(QString("fileDialogDelegate%1").arg(rowOf(ui, "class 3")));
        ASSERT_EVENTUALLY(opened("old.xls"));
        settle(300ms);
        EXPECT_EQ(ui.property("fileNameTextField", "text").toString(), QString(kept));
        ui.press(Qt::Key_Up, Qt::AltModifier);
        ASSERT_EVENTUALLY(opened("class 3"));
        settle(300ms);
        EXPECT_EQ(ui.property("fileNameTextField", "text").toString(), QString(kept)) << "on the way up";
        ui.doubleTap(QString("fileDialogDelegate%1").arg(rowOf(ui, "class 3")));
        ASSERT_EVENTUALLY(opened("old.xls"));
        settle(300ms);
        ui.tap("label:Save");
        EXPECT_EVENTUALLY(chosen.has_value());
        EXPECT_EQ(chosen, home.filePath(QString("class 3/") + saved));
    }
}

// Qt's dialog forgets the name proposed when another folder is opened; the one typed there is saved under.
TEST(Popup, TheSaveDialogSavesUnderANameTypedInAFolderOpened)
{
    const IgnoredLeaks qtsOwn;
    const QDir home(scratchPath("home-of-folders"));
    ASSERT_TRUE(home.mkpath("class 3") && home.mkpath("empty"));
    for (const char* name : {"class 3/old.png", "class 3/older.png"}) {
        QFile file(home.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const auto restoreHome = homeAt(home);

    for (const auto& [folder, files] : {std::pair{"class 3", 2}, std::pair{"empty", 0}}) {
        SCOPED_TRACE(folder);
        Ui ui{"desktop"};
        QObject owner;
        std::optional<QString> chosen;
        FileChooser::ask(&owner, {"Export the board", {"Pictures (*.png)"}, "board.png"},
                         [&](const QString& path) { chosen = path; });
        ASSERT_EVENTUALLY(ui.property("fileDialogListView", "count").toInt() == 2);
        ui.doubleTap(folder == QString("empty") ? "fileDialogDelegate1" : "fileDialogDelegate0");
        ASSERT_EVENTUALLY(ui.shows(folder, "fileDialogListView") == false &&
                          ui.property("fileDialogListView", "count").toInt() == files);
        ui.type("fileNameTextField", "Week #2 board");
        ui.tap("label:Save");
        EXPECT_EVENTUALLY(chosen.has_value());
        EXPECT_EQ(chosen, home.filePath(QString(folder) + "/Week #2 board.png"));
    }
}

// A name typed into the save dialog is where the file goes: the dialog hands it over without a scheme.
TEST(Popup, TheSaveDialogSavesUnderATypedName)
{
    const IgnoredLeaks qtsOwn;
    Ui ui;
    QObject owner;
    std::optional<QString> chosen;
    FileChooser::ask(&owner, {"Export the board", {"Pictures (*.png)"}, "board.png"},
                     [&](const QString& path) { chosen = path; });
    ASSERT_EVENTUALLY(ui.shows("Pictures (*.png)"));
    EXPECT_FALSE(ui.shows("Open"));
    ui.type("fileNameTextField", "lesson.png");
    ui.tap("label:Save");
    EXPECT_EVENTUALLY(chosen.has_value());
    EXPECT_EQ(chosen, QDir::homePath() + "/lesson.png");

    // The name is kept as typed, signs that begin a part of an address among it, and a name without the picture's
    // extension gets it.
    const QList<std::pair<QString, QString>> names{
        {"lesson #1 笔记.png", "lesson #1 笔记.png"}, {"what? 50%.png", "what? 50%.png"},
        {"Grade%41 100%25", "Grade%41 100%25.png"},   {"lesson", "lesson.png"},
        {"Class 3.1 board", "Class 3.1 board.png"},   {"BOARD.PNG", "BOARD.PNG"}};
    for (const auto& [typed, saved] : names) {
        SCOPED_TRACE(typed.toStdString());
        chosen.reset();
        FileChooser::ask(&owner, {"Export the board", {"Pictures (*.png)"}, "board.png"},
                         [&](const QString& path) { chosen = path; });
        ASSERT_EVENTUALLY(ui.shows("Pictures (*.png)"));
        ui.type("fileNameTextField", typed);
        ui.tap("label:Save");
        EXPECT_EVENTUALLY(chosen.has_value());
        EXPECT_EQ(chosen, QDir::homePath() + "/" + saved);
    }

    // A whole path typed in names that file, wherever the dialog stands.
    chosen.reset();
    const QString elsewhere = QFileInfo(scratchPath("lesson.png")).absoluteFilePath();
    FileChooser::ask(&owner, {"Export the board", {"Pictures (*.png)"}, "board.png"},
                     [&](const QString& path) { chosen = path; });
    ASSERT_EVENTUALLY(ui.shows("Pictures (*.png)"));
    ui.type("fileNameTextField", elsewhere);
    ui.tap("label:Save");
    EXPECT_EVENTUALLY(chosen.has_value());
    EXPECT_EQ(chosen, elsewhere);
}

// Qt's dialog replaces a file of the same name without a word, and an export proposes the same name each time: the
// user is asked first, and a refusal saves nothing.
TEST(Popup, TheSaveDialogAsksBeforeItReplacesAFile)
{
    const IgnoredLeaks qtsOwn;
    Ui ui;
    const QString existing = QFileInfo(scratchPath("last-lesson.xls")).absoluteFilePath();
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QObject owner;
    std::optional<QString> chosen;
    const auto save = [&](const QString& name) {
        chosen.reset();
        FileChooser::ask(&owner, {"Export", {"Excel 97-2003 (*.xls)"}, "quiz.xls"},
                         [&](const QString& path) { chosen = path; });
        ASSERT_EVENTUALLY(ui.shows("Excel 97-2003 (*.xls)"));
        ui.type("fileNameTextField", name);
        ui.tap("label:Save");
    };
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        // Typed without its extension, the name still meets the file that the save would replace.
        save(replace ? existing : existing.chopped(QString(".xls").size()));
        ASSERT_EVENTUALLY(ui.shows(localized("FileReplaceQuestion").arg("last-lesson.xls"), "Alert"));
        EXPECT_FALSE(chosen.has_value());
        ui.tap(replace ? "ok" : "cancel");
        EXPECT_EVENTUALLY(chosen.has_value());
        EXPECT_EQ(chosen, replace ? existing : QString());
    }

    // A new name goes through at once.
    const QString fresh = QFileInfo(scratchPath("next-lesson.xls")).absoluteFilePath();
    save(fresh);
    EXPECT_EVENTUALLY(chosen.has_value());
    EXPECT_EQ(chosen, fresh);
    EXPECT_FALSE(ui.shows(localized("FileReplaceQuestion").arg("next-lesson.xls")));
}

// What a dialog was opened for may end while it is open, the class that the document was to be shared with among
// them: the dialog goes with it, and nothing is chosen.
TEST(Popup, AFileDialogGoesWithWhatItWasOpenedFor)
{
    const IgnoredLeaks qtsOwn;
    Ui ui;
    auto owner = std::make_unique<QObject>();
    bool answered = false;
    FileChooser::ask(owner.get(), {"Choose a document to share", {"All (*.pdf *.jpg)"}},
                     [&](const QString&) { answered = true; });
    ASSERT_EVENTUALLY(ui.shows("All (*.pdf *.jpg)"));
    owner.reset();
    EXPECT_EVENTUALLY(!ui.shows("All (*.pdf *.jpg)"));
    EXPECT_FALSE(ui.has("fileDialogDelegate0"));
    EXPECT_FALSE(answered);
}

// Each file dialog in the window keeps a folder list, with its thread and folder watch.
qsizetype folderListsIn(Ui& ui)
{
    return std::ranges::count_if(ui.stage().findChildren<QObject*>(),
                                 [](const QObject* each) { return each->inherits("QQuickFolderListModel"); });
}

// A teacher opens the chooser for every document and video of an afternoon: each dialog goes once it is answered, with
// the thread and the folder watch that its list keeps, so that the hundredth opens as the first did.
TEST(Popup, AFileDialogLeavesNothingBehindOnceAnswered)
{
    const IgnoredLeaks qtsOwn;
    Ui ui;
    const auto dialogsLeft = [&] { return folderListsIn(ui); };
    QObject owner;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::optional<QString> chosen;
        FileChooser::ask(&owner, {"Choose a document to share", {"PDF (*.pdf)"}},
                         [&](const QString& path) { chosen = path; });
        ASSERT_EVENTUALLY(ui.shows("PDF (*.pdf)"));
        ui.back();
        ASSERT_EVENTUALLY(chosen == "");
        EXPECT_EVENTUALLY(dialogsLeft() == 0);
    }
}

// Two choosers open at once: the later one, whether answered or gone with what it was opened for, takes only its own
// dialog with it; the earlier stays open and still answers.
TEST(Popup, AFileDialogThatGoesLeavesAnotherOpenOneWhole)
{
    const IgnoredLeaks qtsOwn;
    Ui ui;
    const auto dialogsLeft = [&] { return folderListsIn(ui); };
    for (const bool answered : {false, true}) {
        SCOPED_TRACE(answered);
        QObject documentOwner;
        auto mediaOwner = std::make_unique<QObject>();
        std::optional<QString> document;
        std::optional<QString> media;
        FileChooser::ask(&documentOwner, {"Choose a document to share", {"PDF (*.pdf)"}},
                         [&](const QString& path) { document = path; });
        ASSERT_EVENTUALLY(ui.shows("PDF (*.pdf)"));
        FileChooser::ask(mediaOwner.get(), {"Open", {"Media Files (*.mp4)"}},
                         [&](const QString& path) { media = path; });
        ASSERT_EVENTUALLY(ui.shows("Media Files (*.mp4)"));
        if (answered) {
            ui.back();
            ASSERT_EVENTUALLY(media == "");
        } else {
            mediaOwner.reset();
        }
        EXPECT_EVENTUALLY(!ui.shows("Media Files (*.mp4)"));
        settle(300ms);
        EXPECT_TRUE(ui.shows("PDF (*.pdf)"));
        EXPECT_FALSE(document.has_value());
        EXPECT_EQ(dialogsLeft(), 1);
        ui.back();
        EXPECT_EVENTUALLY(document == "");
        EXPECT_EVENTUALLY(dialogsLeft() == 0);
    }
}

// The stock dialog shown in Chinese: what Qt's own catalogue lacks of it, the filter's label, comes from the bundle.
TEST(Popup, TheFileDialogSpeaksChinese)
{
    const IgnoredLeaks qtsOwn;
    Ui ui;
    setTextLocale("zh_CN");
    QObject owner;
    std::optional<QString> chosen;
    FileChooser::ask(&owner, {"选择要共享的文档", {"PDF (*.pdf)"}}, [&](const QString& path) { chosen = path; });
    ASSERT_EVENTUALLY(ui.shows("PDF (*.pdf)"));
    ui.screenshot("file-dialog-zh");
    EXPECT_TRUE(ui.shows("取消"));
    EXPECT_TRUE(ui.shows("筛选"));
    EXPECT_FALSE(ui.shows("Filter"));
    ui.back();
    EXPECT_EVENTUALLY(chosen == "");
    setTextLocale("en_US");
}

// The list of a folder that another program writes into all the while, a download or a busy temporary folder, kept
// being filled anew from the first changed row on: it sprang back to its top under a user who scrolled, dropped the
// file she had picked, and a save wrote the picked file's name over the one she was typing.
TEST(Popup, TheFileDialogKeepsItsPlaceInAFolderThatChanges)
{
    const IgnoredLeaks qtsOwn;
    QDir home(scratchPath("busy-home"));
    // The files come and go as the test runs: a run before it in this process left them otherwise.
    home.removeRecursively();
    ASSERT_TRUE(home.mkpath("."));
    const auto write = [&](const QString& name, const QByteArray& content = {}) {
        QFile file(home.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
        file.write(content);
    };
    for (int i = 0; i < 200; ++i)
        write(QString("lesson-%1.pdf").arg(i, 3, 10, QChar('0')));
    write("b-download.pdf");
    const auto restoreHome = homeAt(home);

    for (const bool save : {false, true}) {
        SCOPED_TRACE(save);
        Ui ui{"desktop"};
        QObject owner;
        std::optional<QString> chosen;
        FileChooser::ask(&owner, {"Choose a document to share", {"PDF (*.pdf)"}, save ? "board.pdf" : ""},
                         [&](const QString& path) { chosen = path; });
        ASSERT_EVENTUALLY(ui.shows("PDF (*.pdf)"));
        ASSERT_EVENTUALLY(ui.property("fileDialogListView", "count").toInt() == 201 + 2 * save);
        // Down the list by the keyboard to a file far from its top.
        ui.tap("fileDialogDelegate0");
        for (int row = 0; row < 198; ++row)
            ui.press(Qt::Key_Down);
        ASSERT_EVENTUALLY(ui.has("fileDialogDelegate198"));
        auto* list = ui.stage().findChild<QQuickItem*>("fileDialogListView");
        ASSERT_TRUE(list);
        ASSERT_EVENTUALLY(list->property("currentIndex").toInt() == 198);
        ASSERT_GT(list->property("contentY").toDouble(), 1000);
        const auto pickedAt = [&] {
            auto* item = list->property("currentItem").value<QQuickItem*>();
            return item ? item->mapToScene({}) : QPointF(-1, -1e6);
        };
        settle(300ms);
        const QPointF placed = pickedAt();
        const QString picked = list->property("currentItem").value<QObject*>()->property("fileName").toString();
        if (save)
            ui.type("fileNameTextField", "my notes.pdf");

        // A download grows, and files come and go before the picked one.
        int files = 201 + 2 * save;
        for (int step = 0; step < 3; ++step) {
            write("b-download.pdf", QByteArray(1000, 'x'));
            write(QString("a-new-%1-%2.pdf").arg(save).arg(step));
            ++files;
            ASSERT_EVENTUALLY(ui.property("fileDialogListView", "count").toInt() == files);
            settle(100ms);
        }
        QFile::remove(home.filePath(QString("a-new-%1-0.pdf").arg(save)));
        ASSERT_EVENTUALLY(ui.property("fileDialogListView", "count").toInt() == files - 1);
        settle(200ms);

        // The picked file is still picked, and stands where it stood.
        EXPECT_EQ(list->property("currentItem").value<QObject*>()->property("fileName"), picked);
        EXPECT_NEAR(pickedAt().y(), placed.y(), 1);
        if (save) {
            EXPECT_EQ(ui.property("fileNameTextField", "text").toString(), "my notes.pdf");
            ui.tap("label:Save");
            EXPECT_EVENTUALLY(chosen.has_value());
            EXPECT_EQ(chosen, home.filePath("my notes.pdf"));
        } else {
            ui.press(Qt::Key_Return);
            EXPECT_EVENTUALLY(chosen.has_value());
            EXPECT_EQ(chosen, home.filePath(picked));
        }
    }
}

// In a save, the name she is typing stays as she left it through the folder's changes: her next key goes where her
// caret stood and replaces what she had selected, and a folder emptied and filled again brings back no name from
// before.
TEST(Popup, TheFileDialogKeepsTheNameBeingTypedInAFolderThatChanges)
{
    const IgnoredLeaks qtsOwn;
    QDir home(scratchPath("changing-home"));
    // The files come and go as the test runs: a run before it in this process left them otherwise.
    home.removeRecursively();
    ASSERT_TRUE(home.mkpath("."));
    const auto write = [&](const QString& name) {
        QFile file(home.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
        file.write("x");
    };
    for (int i = 0; i < 5; ++i)
        write(QString("lesson-%1.pdf").arg(i));
    const auto restoreHome = homeAt(home);

    Ui ui{"desktop"};
    QObject owner;
    std::optional<QString> chosen;
    FileChooser::ask(&owner, {"Save the board", {"PDF (*.pdf)"}, "board.pdf"},
                     [&](const QString& path) { chosen = path; });
    ASSERT_EVENTUALLY(ui.property("fileDialogListView", "count").toInt() == 5);
    int files = 5;
    const auto change = [&](const QString& added) {
        write(added);
        ++files;
        ASSERT_EVENTUALLY(ui.property("fileDialogListView", "count").toInt() == files);
        settle(100ms);
    };
    const auto name = [&] { return ui.property("fileNameTextField", "text").toString(); };

    // A picked file's name, edited before its extension.
    ui.tap("fileDialogDelegate1");
    ASSERT_EVENTUALLY(name() == "lesson-1.pdf");
    ui.tap("fileNameTextField");
    ui.press(Qt::Key_End);
    for (int i = 0; i < 4; ++i)
        ui.press(Qt::Key_Left);
    ui.typeText("-a");
    change("a-new-0.pdf");
    ui.typeText("b");
    EXPECT_EQ(name(), "lesson-1-ab.pdf");
    // A selection made backwards, from the end of "lesson" to its start.
    ui.press(Qt::Key_Home);
    for (int i = 0; i < 6; ++i)
        ui.press(Qt::Key_Right);
    for (int i = 0; i < 6; ++i)
        ui.press(Qt::Key_Left, Qt::ShiftModifier);
    change("a-new-1.pdf");
    ui.typeText("notes");
    ui.press(Qt::Key_Right, Qt::ShiftModifier);
    ui.typeText("_");
    EXPECT_EQ(name(), "notes_1-ab.pdf");

    // The folder emptied, a new name typed, and the folder filled again.
    for (const QString& file : home.entryList(QDir::Files))
        ASSERT_TRUE(QFile::remove(home.filePath(file)));
    files = 0;
    ASSERT_EVENTUALLY(ui.property("fileDialogListView", "count").toInt() == 0);
    ui.type("fileNameTextField", "homework.pdf");
    change("a-new-2.pdf");
    EXPECT_EQ(name(), "homework.pdf");
    ui.tap("label:Save");
    EXPECT_EVENTUALLY(chosen.has_value());
    EXPECT_EQ(chosen, home.filePath("homework.pdf"));
}

} // namespace
} // namespace mirvala::test
