#include "support/ui/Ui.h"
#include "toolkit/FullScreenUtil.h"
#include "toolkit/GestureArea.h"
#include "toolkit/Navigator.h"
#include "toolkit/Slot.h"
#include "toolkit/UniformScale.h"
#include "toolkit/effects/UIEffects.h"
#include "toolkit/popups/Alert.h"
#include "toolkit/popups/RCPopupBase.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QScreen>
#include <QTest>
#include <qpa/qplatformwindow.h>

namespace mirvala::test {
namespace {

constexpr Topic<int> PING{"ping"};

struct Probe : View {
    void addedToStage() override { history << "added"; }
    void removedFromStage() override { history << "removed"; }
    QStringList history;
};

TEST(View, EventsBubbleUntilConsumedAndSurviveTheSendersRemoval)
{
    QObject owner;
    auto* outer = makeView<View>(&owner);
    auto* middle = makeView<View>(&owner);
    auto* inner = makeView<View>(&owner);
    middle->setParentItem(outer);
    inner->setParentItem(middle);
    Recorder heard(*outer, PING);
    middle->listen(PING, &owner, [&](int number) {
        if (number == 2)
            inner->discard();
        return number == 1 ? Reply::Consume : Reply::Veto;
    });

    inner->send(PING, 0);
    EXPECT_TRUE(inner->bubble(PING, 1).consumed);
    EXPECT_TRUE(inner->bubble(PING, 2).vetoed);
    EXPECT_EQ(heard, std::vector{2});
}

TEST(View, MovesBetweenSlotsWithoutLeavingTheStageAndTurns)
{
    Ui ui;
    QQuickItem& root = ui.showQml(R"(Item {
        Slot { width: 100; height: 50 }
        Slot { x: 100; y: 200; width: 300; height: 600; turned: true }
    })");
    const auto places = root.findChildren<Slot*>();
    auto* probe = makeView<Probe>(&root);
    places[0]->setItem(probe);
    places[1]->setItem(probe);
    places[0]->setItem(nullptr);

    EXPECT_EQ(probe->history, QStringList{"added"});
    EXPECT_EQ(probe->size(), QSizeF(600, 300));
    EXPECT_EQ(probe->mapToScene({0, 0}), QPointF(400, 200));
    places[1]->setItem(nullptr);
    EXPECT_EQ(probe->history, QStringList({"added", "removed"}));
}

TEST(View, TheStockControlsTakeThePlainStyle)
{
    Ui ui;
    QQmlComponent component(&View::engine());
    component.setData("import QtQuick.Controls\nButton {}", QUrl());
    const std::unique_ptr<QObject> button(component.create());
    ASSERT_TRUE(button) << component.errorString().toStdString();
    EXPECT_EQ(QQuickStyle::name(), "Basic");
}

/// What the counters did; the screens of a test that ended are taken down after it, so each test begins it anew.
QStringList screenHistory;

struct Counter : Screen {
    void creationComplete() override
    {
        screenHistory
            << QString("show %1 %2").arg(*screenData<int>()).arg(result<QString>() ? *result<QString>() : "-");
        setScreenData(*screenData<int>() + 1);
    }
    void destroy() override { screenHistory << "leave"; }
    std::any createReturnObject() override { return QString("result"); }
};

/// Two screens on the stack, each shown in its turn.
void showTwoCounters(Navigator& navigator)
{
    navigator.push<Counter>(10);
    settle();
    navigator.push<Counter>(20);
    settle();
}

TEST(Navigator, KeepsDataAcrossShowingsAndHandsResultsDown)
{
    screenHistory.clear();
    Ui ui;
    Navigator navigator;
    showTwoCounters(navigator);
    {
        QObject objector;
        ui.stage().listen(Stage::BACK_KEY, &objector, [] { return Reply::Veto; });
        ui.back();
        EXPECT_EQ(navigator.depth(), 2);
    }
    ui.back();
    EXPECT_EQ(screenHistory, QStringList({"show 10 -", "leave", "show 20 -", "leave", "show 11 result"}));
    EXPECT_FALSE(ui.askedToQuit());
    ui.back();
    EXPECT_TRUE(ui.askedToQuit());
}

// Moves asked for in one burst, over a stack of two screens: a repeated push or pop counts once, and a pop always
// takes back the push before it, so that replacing a screen works however often it is asked.
TEST(Navigator, CountsARepeatedMoveOnceAndReplacesWithAPopAndAPush)
{
    const struct {
        QString burst;
        int depth;
        QString shown;
    } cases[] = {
        {"push30 push40", 3, "show 30 -"},     {"pop pop", 1, "show 11 result"},
        {"pop push30", 2, "show 30 -"},        {"pop push30 pop push40", 2, "show 40 -"},
        {"push30 pop push40", 3, "show 40 -"}, {"push30 pop", 2, "show 21 -"},
    };
    for (const auto& [burst, depth, shown] : cases) {
        screenHistory.clear();
        Ui ui;
        Navigator navigator;
        showTwoCounters(navigator);
        for (const QString& move : burst.split(' ')) {
            if (move == "pop")
                navigator.pop();
            else
                navigator.push<Counter>(move.mid(4).toInt());
        }
        settle();
        EXPECT_EQ(navigator.depth(), depth) << burst.toStdString();
        EXPECT_EQ(screenHistory.last(), shown) << burst.toStdString();
        EXPECT_FALSE(ui.askedToQuit()) << burst.toStdString();
    }
}

TEST(Gestures, ASwipeIsNoClickAndAClickIsNoSwipe)
{
    for (const Pointer pointer : {Pointer::Mouse, Pointer::Finger}) {
        Ui ui;
        QQuickItem& area = ui.showQml(R"(GestureArea {
            objectName: "area"
            property string log
            onTapped: log += "tap "
            onDoubleTapped: log += "double "
            onSwiped: (x, y) => log += `swipe${x},${y} `
            SkinnedButton { objectName: "button"; width: 720; height: 200; onClicked: parent.log += "click " }
        })");
        Clock::setFrozen(true);
        ui.tap("button", {0.5, 0.5}, pointer);
        ui.drag("button", {{0.8, 0.5}, {0.2, 0.5}}, pointer);
        ui.drag("area", {{0.5, 0.4}, {0.5, 0.8}}, pointer);
        ui.drag("area", {{0.5, 0.5}, {0.55, 0.5}}, pointer);
        ui.tap("area", {0.5, 0.5}, pointer);
        ui.tap("area", {0.5, 0.5}, pointer);
        EXPECT_EQ(area.property("log").toString(), "click swipe-1,0 swipe0,1 tap tap double ");
    }
}

TEST(Gestures, PinchAndWheelZoom)
{
    Ui ui;
    QQuickItem& area = ui.showQml(R"(GestureArea { objectName: "area" })");
    View& view = ui.show<View>();
    area.setParentItem(&view);
    qreal zoom = 1;
    view.listen(GESTURE, &view, [&](const Gesture& gesture) { zoom *= gesture.scale; });

    ui.pinch("area", 2);
    EXPECT_NEAR(zoom, 2, 0.02);
    ui.wheel("area", -1);
    EXPECT_NEAR(zoom, 2 / 1.1, 0.02);
}

// A finger that draws keeps drawing whatever the others do: a second finger, or a palm that came down first and rests.
TEST(Gestures, ASecondFingerLeavesTheFirstWithTheControlThatKeepsItsGrab)
{
    const struct {
        const char* what;
        QList<QList<Finger>> frames;
        QString log;
    } cases[] = {
        {"a second finger comes and goes",
         {{{1, Finger::Down, {0.2, 0.3}}},
          {{1, Finger::Move, {0.3, 0.3}}, {2, Finger::Down, {0.2, 0.7}}},
          {{1, Finger::Move, {0.4, 0.3}}, {2, Finger::Move, {0.4, 0.7}}},
          {{1, Finger::Move, {0.5, 0.3}}, {2, Finger::Up, {0.5, 0.7}}},
          {{1, Finger::Up, {0.6, 0.3}}}},
         "press release@432 "},
        {"the first finger lifts before the second",
         {{{1, Finger::Down, {0.2, 0.3}}},
          {{1, Finger::Move, {0.3, 0.3}}, {2, Finger::Down, {0.2, 0.7}}},
          {{1, Finger::Up, {0.3, 0.3}}, {2, Finger::Move, {0.4, 0.7}}},
          {{2, Finger::Up, {0.5, 0.7}}}},
         "press release@216 "},
    };
    for (const auto& [what, frames, log] : cases) {
        Ui ui;
        QQuickItem& area = ui.showQml(R"(GestureArea {
            objectName: "area"
            width: 720; height: 720
            property string log
            MouseArea {
                objectName: "pad"
                anchors.fill: parent
                preventStealing: true
                onPressed: parent.log += "press "
                onReleased: (mouse) => parent.log += `release@${mouse.x} `
                onCanceled: parent.log += "cancel "
            }
        })");
        View& view = ui.show<View>();
        area.setParentItem(&view);
        QList<Gesture::Type> gestures;
        view.listen(GESTURE, &view, [&](const Gesture& gesture) { gestures.append(gesture.type); });

        ui.touch("pad", frames);
        EXPECT_EQ(area.property("log").toString(), log) << what;
        EXPECT_FALSE(gestures.contains(Gesture::Zoom)) << what;
    }
}

// The test mouse's clock goes on from test to test. A list pressed late in a long run must still scroll under the
// wheel, as it does in a test that runs alone.
TEST(Gestures, AWheelScrollsAListThatWasPressedLateInTheRun)
{
    Ui ui;
    ui.showQml(R"(ListView {
        objectName: "list"
        model: 100
        delegate: Rectangle { objectName: "row" + index; width: 300; height: 40; border.color: "grey" }
    })");
    QTest::lastMouseTimestamp += 3'600'000;
    ui.tap("row3");
    ui.wheel("row3", -3);
    EXPECT_EVENTUALLY(ui.property("list", "contentY").toDouble() > 0);
}

TEST(Effects, RunOnTheClockAndAWipeGivesTheItemBack)
{
    Ui ui;
    QQuickItem& root =
        ui.showQml(R"(Rectangle { Rectangle { objectName: "box"; y: 100; width: 200; height: 200; color: "red" } })");
    QQuickItem* box = root.childItems().first();
    Clock::setFrozen(true);

    UIEffects::wipeEffect(box, UIEffects::Direction::Down, 320ms);
    Clock::advance(160ms);
    EXPECT_EQ(ui.grab().pixelColor(50, 150), Qt::red);
    EXPECT_EQ(ui.grab().pixelColor(50, 250), Qt::white);
    Clock::advance(160ms);
    EXPECT_EQ(box->parentItem(), &root);

    UIEffects::moveEffect(box, UIEffects::UNASSIGNED, 500, 0, 300);
    UIEffects::moveEffect(box, UIEffects::UNASSIGNED, 40, UIEffects::UNASSIGNED, UIEffects::UNASSIGNED);
    UIEffects::scaleEffect(box, 1, 1, 1, 0.1);
    Clock::advance(300ms);
    EXPECT_EQ(ui.bounds("box").toRect(), QRect(40, 0, 200, 20));
}

TEST(FullScreen, PutsViewsBackWhereTheyWere)
{
    Ui ui;
    QQuickItem& root = ui.showQml(R"(Item { Item { objectName: "view"; x: 5; y: 6; width: 40; height: 30 } Item {} })");
    QQuickItem* view = root.childItems().first();
    FullScreenUtil::addChild(view);
    EXPECT_EQ(view->parentItem(), &root);

    FullScreenUtil::goFullScreen();
    FullScreenUtil::addChild(view, {.stretchProportional = true});
    settle();
    EXPECT_EQ(view->size(), ui.stage().popupLayer()->size());
    ui.doubleTap("view");

    EXPECT_FALSE(FullScreenUtil::isFullScreen());
    EXPECT_EQ(root.childItems().first(), view);
    EXPECT_EQ(QRectF(view->position(), view->size()), QRectF(5, 6, 40, 30));
}

// The view takes an ordinary window to full screen and back; a window that stood in full screen already stays there.
TEST(FullScreen, LeavesTheWindowAsItFoundIt)
{
    Ui ui{"desktop"};
    QQuickItem* view =
        ui.showQml(R"(Item { Item { objectName: "view"; width: 40; height: 30 } })").childItems().first();
    Stage& stage = ui.stage();
    for (const bool wasFull : {false, true}) {
        SCOPED_TRACE(wasFull);
        if (wasFull)
            stage.showFullScreen();
        ASSERT_EVENTUALLY((stage.windowState() == Qt::WindowFullScreen) == wasFull);
        FullScreenUtil::goFullScreen();
        FullScreenUtil::addChild(view, {.stretchProportional = true});
        EXPECT_EVENTUALLY(stage.windowState() == Qt::WindowFullScreen);
        ui.doubleTap("view");
        ASSERT_FALSE(FullScreenUtil::isFullScreen());
        settle(100ms);
        EXPECT_EQ(stage.windowState() == Qt::WindowFullScreen, wasFull);
    }
}

// A pupil watching a camera full screen still gets the questions of the class: one that opens meanwhile lies over
// the picture and takes its answer, and the picture covers the whole of a window that shows the screen scaled.
TEST(FullScreen, AQuestionAskedMeanwhileLiesOverThePictureAndIsAnswered)
{
    Ui ui{"desktop"};
    QQuickItem& root = ui.showQml(R"(Item { Item { objectName: "view"; width: 40; height: 30 } })");
    QQuickItem* view = root.childItems().first();
    FullScreenUtil::goFullScreen();
    FullScreenUtil::addChild(view, {.stretchProportional = true});
    settle();
    // The test's monitor is narrower than the desktop's least width.
    ASSERT_LT(ui.stage().width(), 1024);
    EXPECT_EQ(view->mapRectToScene(view->boundingRect()), QRectF(QPointF(), ui.stage().size()));

    std::optional<bool> accepted;
    const QPointer alert = Alert::ask(&root, "Are you here?", "Question", [&](bool answer) { accepted = answer; });
    alert->open(Popup::Modal);
    ui.advanceClock(500ms);
    ui.tap("ok");
    EXPECT_EQ(accepted, true);
    EXPECT_TRUE(FullScreenUtil::isFullScreen());
    FullScreenUtil::exitFullScreen();
    EXPECT_EQ(view->parentItem(), &root);
}

// A view that goes full screen over a button and a field, which count what reaches them.
class FullScreenKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = &ui.showQml(R"(Item {
            property int clicks
            Item { objectName: "view"; width: 40; height: 30 }
            SkinnedButton { objectName: "button"; y: 50; width: 100; height: 40; onClicked: parent.clicks++ }
            InputField { objectName: "field"; y: 100; width: 200; height: 40 }
        })");
        view = root->childItems().first();
        field = root->childItems().last();
    }

    void showFullScreen()
    {
        FullScreenUtil::goFullScreen();
        FullScreenUtil::addChild(view, {.stretchProportional = true});
    }

    QString typed() { return ui.property("field", "text").toString(); }
    int clicks() { return root->property("clicks").toInt(); }

    /// Leaves full screen and types on: the field that had the keys before has them again.
    void leaveAndExpectTheFieldToHaveTheKeys(const QString& before)
    {
        ui.back();
        ASSERT_FALSE(FullScreenUtil::isFullScreen());
        ui.typeText("!");
        EXPECT_EQ(typed(), before + "!") << "the field has the keys again";
    }

    /// Asks a question over the view, without holding the class up.
    QPointer<Alert> ask(std::optional<bool>& accepted)
    {
        const QPointer alert = Alert::ask(root, "Are you here?", "Question", [&](bool answer) { accepted = answer; });
        alert->open();
        ui.advanceClock(500ms);
        return alert;
    }

    Ui ui{"desktop"};
    QQuickItem* root = nullptr;
    QQuickItem* view = nullptr;
    QQuickItem* field = nullptr;
};

// Keys pressed over a view shown full screen reach no field that it covers, and leaving gives them back to the field
// that had them; a field of a question that opened meanwhile and was answered keeps them.
TEST_F(FullScreenKeys, HoldsTheKeysAndGivesThemBackToTheFieldThatHadThem)
{
    ui.type("field", "Half");
    showFullScreen();
    ui.typeText(" and the rest");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(typed(), "Half");
    leaveAndExpectTheFieldToHaveTheKeys("Half");

    showFullScreen();
    QQmlComponent component(qmlEngine(root));
    component.setData(R"(import QtQuick; TextInput { objectName: "answer"; width: 200; height: 40 })", {});
    std::unique_ptr<QObject> answer(
        component.createWithInitialProperties({{"parent", QVariant::fromValue(ui.stage().popupLayer())}}));
    ASSERT_TRUE(answer);
    ui.tap("answer");
    ui.typeText("7");
    FullScreenUtil::exitFullScreen();
    EXPECT_TRUE(answer->property("activeFocus").toBool());
    EXPECT_EQ(answer->property("text").toString(), "7");
    EXPECT_EQ(typed(), "Half!");
}

// Tab over a view shown full screen would walk the window's controls beneath it: Space would then click a button that
// nobody sees, and the next letters would go into a field. The keys stay over the view, and go back on leaving.
TEST_F(FullScreenKeys, TabOverTheViewLeavesTheControlsBeneathAlone)
{
    ui.type("field", "Half");
    showFullScreen();
    for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier, Qt::NoModifier}) {
        ui.press(Qt::Key_Tab, modifiers);
        ui.press(Qt::Key_Space);
        ui.typeText("x");
    }
    EXPECT_EQ(clicks(), 0) << "a button beneath the view was clicked";
    EXPECT_EQ(typed(), "Half");
    leaveAndExpectTheFieldToHaveTheKeys("Half");
}

// A question that opens over a view shown full screen without holding the class up takes the keys when it is answered,
// and when it closes they come back to the view, not to the window: Tab and Space would click a button beneath, and
// Delete would reach the board. A field beneath that asks for the keys meanwhile, as the chat does after its
// addressees change, does not get them, and leaving gives them back to the field that had them.
TEST_F(FullScreenKeys, KeepsTheKeysWhenAQuestionOverItClosesOrAFieldBeneathAsksForThem)
{
    ui.type("field", "Half");
    showFullScreen();
    std::optional<bool> accepted;
    ask(accepted);
    ui.tap("ok");
    ASSERT_EQ(accepted, true);
    field->forceActiveFocus();
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Space, Qt::Key_X, Qt::Key_Tab, Qt::Key_Space})
        ui.press(key);
    EXPECT_EQ(clicks(), 0) << "a button beneath the view was clicked";
    EXPECT_EQ(typed(), "Half");
    leaveAndExpectTheFieldToHaveTheKeys("Half");
}

// A question over the view that has the keys keeps them when a field beneath asks for them: handed to the view instead,
// they would leave the question halfway through its answer, and the next keys would go nowhere.
TEST_F(FullScreenKeys, AQuestionOverItKeepsTheKeysWhenAFieldBeneathAsksForThem)
{
    ui.tap("field");
    showFullScreen();
    std::optional<bool> accepted;
    const QPointer alert = ask(accepted);
    ui.tap("Alert");
    ASSERT_TRUE(alert->hasActiveFocus());

    field->forceActiveFocus();
    ui.typeText("x");
    EXPECT_TRUE(alert->hasActiveFocus()) << "the question lost the keys";
    EXPECT_EQ(typed(), "");
    alert->close();
    EXPECT_FALSE(accepted.has_value());
    leaveAndExpectTheFieldToHaveTheKeys("");
}

// A field that is hidden with what holds it, as the chat when its side column folds away, no longer takes the keys:
// what is typed next would go into a field that nobody sees, and Enter would send it to the class. In a dialog they go
// to the dialog, which Escape still closes; a field shown again takes them once it is picked.
TEST(Stage, KeysLeaveAFieldThatIsHiddenWithWhatHoldsIt)
{
    Ui ui{"desktop"};
    QQuickItem& root = ui.showQml(R"(Item {
        id: root
        property int sent
        Item {
            objectName: "column"
            width: 300; height: 100
            Item {
                width: 300; height: 100
                InputField { objectName: "chat"; width: 200; height: 40; onAccepted: ++root.sent }
            }
        }
    })");
    QQuickItem* column = root.findChild<QQuickItem*>("column");
    ui.type("chat", "Seen");
    column->setVisible(false);
    ui.typeText(" unseen");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(root.property("sent").toInt(), 0) << "a hidden field sent what was typed";
    column->setVisible(true);
    ui.typeText("!");
    EXPECT_EQ(ui.property("chat", "text").toString(), "Seen");
    ui.tap("chat");
    ui.typeText("!");
    EXPECT_EQ(ui.property("chat", "text").toString(), "Seen!");

    // Asked for out of sight, as the chat asks for them after the class's modes change, the keys stay away from it; a
    // field shown straight after it takes them keeps them.
    QQuickItem* chat = root.findChild<QQuickItem*>("chat");
    column->setVisible(false);
    chat->forceActiveFocus();
    QCoreApplication::processEvents();
    ui.typeText("?");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(chat->property("text").toString(), "Seen!");
    EXPECT_EQ(root.property("sent").toInt(), 0) << "a field out of sight sent what was typed";
    chat->forceActiveFocus();
    column->setVisible(true);
    QCoreApplication::processEvents();
    ui.typeText("?");
    EXPECT_EQ(ui.property("chat", "text").toString(), "Seen!?");

    struct Dialog : RCPopupBase {};
    QObject owner;
    const QPointer dialog = makeView<Dialog>(&owner);
    dialog->setSize({300, 200});
    QQmlComponent component(qmlEngine(&root));
    component.setData("import QtQuick\nimport Mirvala.Toolkit\n"
                      "Item { width: 300; height: 40; InputField { objectName: \"note\"; width: 200; height: 30 } }",
                      {});
    std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(page) << component.errorString().toStdString();
    page->setParentItem(dialog);
    dialog->open(Popup::Modal);
    dialog->takeKeysInto("note");
    ui.typeText("a");
    page->setVisible(false);
    ui.typeText("b");
    EXPECT_EQ(page->findChild<QQuickItem*>("note")->property("text").toString(), "a");
    EXPECT_TRUE(dialog->hasActiveFocus()) << "the dialog lost the keys";
}

TEST(UniformScale, FitsBothWays)
{
    EXPECT_EQ(UniformScale(640, 480, 320, 320).size(), QSizeF(320, 240));
    EXPECT_EQ(UniformScale(320, 240, 1280, 720).size(), QSizeF(960, 720));
    EXPECT_EQ(UniformScale(300, 700, 100, 100).size(), QSizeF(42.86, 100));
    EXPECT_EQ(UniformScale(0, 0, 0, 0).size(), QSizeF(320, 240));
    EXPECT_EQ(UniformScale(qQNaN(), 1, 50, 50).size(), QSizeF(320, 240));
}

TEST(Stage, OpensOnEveryMonitorAtASizeThatItsFramesFit)
{
    const QSize desktop(1440, 900), phone(720, 1280);
    // logical screen, resizable, the monitor's room, and the window's first size there
    const std::tuple<QSize, bool, QSize, QSize> cases[] = {
        {desktop, true, {1920, 1040}, {1440, 900}}, // the logical screen, whole
        {desktop, true, {1366, 728}, {1048, 655}},  // nine tenths of the room
        {desktop, true, {1024, 728}, {1024, 640}},  // a projector's 1024 by 768: more than nine tenths
        {desktop, true, {1024, 560}, {1024, 560}},  // a netbook, with less room than the least size
        {phone, false, {1920, 1040}, {526, 936}},   // a phone's screen, scaled
        {phone, false, {1024, 728}, {368, 655}},
    };
    for (const auto& [logical, resizable, available, opening] : cases) {
        EXPECT_EQ(Stage::openingSize(logical, available, resizable), opening) << available.width();
        EXPECT_TRUE(Stage::leastSize(available).width() <= available.width() &&
                    Stage::leastSize(available).height() <= available.height());
    }
    EXPECT_EQ(Stage::leastSize({1024, 728}), QSize(1024, 640));
}

// A window narrower or lower than the frames' columns need, on a small or magnified monitor, shows them laid out at
// their least size and scaled into it, whichever way it falls short; one with room lays them out at its own size.
// Laid out at the window's own height, the side columns' lower panels were squeezed to their titles and the fixed
// rows of some editions ran past the window's edge.
TEST(Stage, LaysTheFramesOutAtLeastAtTheirLeastSizeAndScalesThemIntoTheWindow)
{
    Ui ui{"desktop"};
    Stage& stage = ui.stage();
    // the window, and the size at which the frames are laid out in it
    const std::pair<QSize, QSizeF> cases[] = {
        {{1440, 900}, {1440, 900}},   {{1024, 640}, {1024, 640}}, {{800, 500}, {1024, 640}}, // narrower and lower alike
        {{768, 600}, {1024, 800}},                                                           // narrower only
        {{1200, 480}, {1600, 640}},                                                          // lower only
        {{1024, 510}, {1285, 640}},  // a 1280 by 720 monitor at 125%, less its title bar and panel
        {{960, 540}, {1137.8, 640}}, // a full-HD monitor at 200%
        {{1600, 1000}, {1600, 1000}},
    };
    for (const auto& [window, laidOut] : cases) {
        SCOPED_TRACE(QString("%1x%2").arg(window.width()).arg(window.height()).toStdString());
        stage.resize(window);
        const QQuickItem& area = *stage.screenArea();
        // Scaled, the laid-out area fills the window whole.
        ASSERT_EVENTUALLY(std::abs(area.width() * stage.screenScale() - window.width()) < 0.5 &&
                          std::abs(area.height() * stage.screenScale() - window.height()) < 0.5);
        EXPECT_NEAR(area.width(), laidOut.width(), 0.5);
        EXPECT_NEAR(area.height(), laidOut.height(), 0.5);
        EXPECT_EQ(stage.popupLayer()->size(), area.size());
    }
}

// A monitor that changes its resolution under the window: its least size follows the room, a window too large for
// the room is brought into it, and one smaller than the frames' columns shows them laid out larger and scaled.
TEST(Stage, FollowsAMonitorThatChangesItsResolution)
{
    const QJsonObject before = monitors();
    ASSERT_FALSE(before["screens"].toArray().isEmpty());
    setMonitorSize(before, {1920, 1080});
    {
        Ui ui("desktop");
        Stage& stage = ui.stage();
        stage.setGeometry(400, 150, 1440, 900);
        EXPECT_EVENTUALLY(stage.geometry() == QRect(400, 150, 1440, 900));

        setMonitorSize(before, {1000, 600});
        // The window's frame, whatever its margins, fills the room.
        EXPECT_EVENTUALLY(stage.frameGeometry() == QRect(0, 0, 1000, 600));
        EXPECT_EQ(stage.minimumSize(), stage.size());
        // The room's height falls shorter of the least size than its width.
        EXPECT_NEAR(stage.screenArea()->height(), 640, 0.5);
        EXPECT_GT(stage.screenArea()->width(), 1024);
        EXPECT_NEAR(stage.screenArea()->width() * stage.screenArea()->scale(), stage.width(), 0.5);
        EXPECT_NEAR(stage.screenArea()->height() * stage.screenArea()->scale(), stage.height(), 0.5);

        setMonitorSize(before, {1920, 1080});
        EXPECT_EVENTUALLY(stage.minimumSize() == QSize(1024, 640));
        stage.resize(1280, 720);
        EXPECT_EVENTUALLY(stage.screenArea()->scale() == 1 && stage.screenArea()->width() == 1280);
        // A window that still fits stays where it is.
        stage.setPosition(300, 200);
        setMonitorSize(before, {1600, 1000});
        EXPECT_EVENTUALLY(stage.minimumSize() == QSize(1024, 640));
        settle();
        EXPECT_EQ(stage.geometry(), QRect(300, 200, 1280, 720));
    }
    setMonitors(before);
}

// A full-screen picture follows the window through every shape: one that passed through an upright or square window,
// as a monitor turned on its side makes it, fills the wide window again when the monitor is turned back.
TEST(FullScreen, AWidePictureFillsTheWindowAgainAfterAnUprightOne)
{
    const QJsonObject before = monitors();
    ASSERT_FALSE(before["screens"].toArray().isEmpty());
    setMonitorSize(before, {1440, 900});
    Ui ui{"desktop"};
    QQuickItem& root = ui.showQml(R"(Item { Item { objectName: "wide"; width: 400; height: 300 } )"
                                  R"(Item { objectName: "upright"; width: 300; height: 400 } })");
    QQuickItem* wide = root.childItems()[0];
    QQuickItem* upright = root.childItems()[1];
    Stage& stage = ui.stage();
    FullScreenUtil::goFullScreen();
    FullScreenUtil::addChild(wide, {.centerHorizontally = true, .centerVertically = true, .stretchProportional = true});
    FullScreenUtil::addChild(upright,
                             {.centerHorizontally = true, .centerVertically = true, .stretchProportional = true});
    const QQuickItem* canvas = wide->parentItem();
    for (const QSize window : {QSize(1440, 900), QSize(1080, 1920), QSize(1200, 1200), QSize(1440, 900)}) {
        setMonitorSize(before, window);
        // As a window manager does, the full-screen window is fitted to the monitor's new shape.
        stage.handle()->setWindowState(Qt::WindowFullScreen);
        EXPECT_EVENTUALLY(stage.size() == window);
        settle();
        const QSizeF room = canvas->size();
        EXPECT_EQ(wide->size(), room) << window.width() << "x" << window.height();
        EXPECT_EQ(upright->height(), room.height()) << window.width() << "x" << window.height();
        EXPECT_DOUBLE_EQ(upright->width() / upright->height(), 0.75) << window.width() << "x" << window.height();
        EXPECT_DOUBLE_EQ(upright->x(), (room.width() - upright->width()) / 2);
    }
    FullScreenUtil::exitFullScreen();
    EXPECT_EQ(QRectF(wide->position(), wide->size()), QRectF(0, 0, 400, 300));
    EXPECT_EQ(upright->size(), QSizeF(300, 400));
    setMonitors(before);
}

// A teacher who watches a camera full screen and hides the window for a moment finds the camera full screen again when
// the window manager brings the window back in full screen, as it keeps it; one that brings it back as an ordinary
// window ends the full screen.
TEST(FullScreen, OutlastsTheWindowBeingMinimisedAndRestored)
{
    Ui ui{"desktop"};
    QQuickItem& root = ui.showQml(R"(Item { Item { objectName: "view"; x: 5; width: 40; height: 30 } })");
    QQuickItem* view = root.childItems().first();
    Stage& stage = ui.stage();
    FullScreenUtil::goFullScreen();
    FullScreenUtil::addChild(view, {.stretchProportional = true});
    EXPECT_EVENTUALLY(stage.windowState() == Qt::WindowFullScreen);

    for (const Qt::WindowStates hidden :
         {Qt::WindowMinimized | Qt::WindowFullScreen, Qt::WindowStates(Qt::WindowMinimized)}) {
        stage.handle()->setWindowState(hidden);
        EXPECT_EVENTUALLY(stage.windowState() == Qt::WindowMinimized);
        EXPECT_TRUE(FullScreenUtil::isFullScreen()) << int(hidden);
        stage.handle()->setWindowState(Qt::WindowFullScreen);
        EXPECT_EVENTUALLY(stage.windowState() == Qt::WindowFullScreen);
        settle();
        EXPECT_TRUE(FullScreenUtil::isFullScreen()) << int(hidden);
        EXPECT_NE(view->parentItem(), &root);
        EXPECT_EQ(view->size(), stage.popupLayer()->size());
    }

    stage.handle()->setWindowState(Qt::WindowMinimized);
    EXPECT_EVENTUALLY(stage.windowState() == Qt::WindowMinimized);
    stage.handle()->setWindowState(Qt::WindowNoState);
    EXPECT_EVENTUALLY(!FullScreenUtil::isFullScreen());
    EXPECT_EQ(view->parentItem(), &root);
    EXPECT_EQ(QRectF(view->position(), view->size()), QRectF(5, 0, 40, 30));
}

// The camera's owner leaves, or the class ends, while the window is hidden in full screen: the window manager would
// bring it back full screen with the classroom stretched over it, so it comes back as an ordinary window, and the
// window is not shown meanwhile.
TEST(FullScreen, EndedWhileTheWindowIsMinimisedEndsWhenItComesBack)
{
    Ui ui{"desktop"};
    QQuickItem& root = ui.showQml(R"(Item { Item { objectName: "view"; x: 5; width: 40; height: 30 } })");
    QQuickItem* view = root.childItems().first();
    Stage& stage = ui.stage();

    for (const Qt::WindowStates hidden :
         {Qt::WindowMinimized | Qt::WindowFullScreen, Qt::WindowStates(Qt::WindowMinimized)}) {
        FullScreenUtil::goFullScreen();
        FullScreenUtil::addChild(view, {.anchorLeft = 0, .anchorTop = 0});
        EXPECT_EVENTUALLY(stage.windowState() == Qt::WindowFullScreen);
        stage.handle()->setWindowState(hidden);
        EXPECT_EVENTUALLY(stage.windowState() == Qt::WindowMinimized);

        FullScreenUtil::exitFullScreen();
        EXPECT_FALSE(FullScreenUtil::isFullScreen());
        EXPECT_EQ(view->parentItem(), &root);
        settle();
        EXPECT_EQ(stage.windowState(), Qt::WindowMinimized) << int(hidden);

        stage.handle()->setWindowState(Qt::WindowFullScreen);
        EXPECT_EVENTUALLY(stage.windowState() == Qt::WindowNoState) << int(hidden);
    }

    // Left that way once, a later full screen is not undone by it.
    FullScreenUtil::goFullScreen();
    EXPECT_EVENTUALLY(stage.windowState() == Qt::WindowFullScreen);
    settle();
    EXPECT_EQ(stage.windowState(), Qt::WindowFullScreen);
    FullScreenUtil::exitFullScreen();
    EXPECT_EVENTUALLY(stage.windowState() == Qt::WindowNoState);
}

// A teacher's laptop, and the projector to its right.
QJsonObject laptopAndProjector(const QJsonObject& before)
{
    QJsonObject laptop = before["screens"].toArray()[0].toObject();
    laptop["name"] = "laptop";
    laptop["x"] = 0;
    laptop["y"] = 0;
    laptop["width"] = 1920;
    laptop["height"] = 1080;
    QJsonObject projector = laptop;
    projector["name"] = "projector";
    projector["x"] = 1920;
    projector["width"] = 1280;
    projector["height"] = 800;
    QJsonObject both = before;
    both["screens"] = QJsonArray{laptop, projector};
    return both;
}

// A teacher's second monitor, unplugged during the class while the window is on it: the window comes back, whole,
// onto the monitor that remains.
TEST(Stage, ComesBackOntoTheMonitorThatRemainsWhenItsOwnIsTakenAway)
{
    const QJsonObject before = monitors();
    ASSERT_FALSE(before["screens"].toArray().isEmpty());
    const QJsonObject both = laptopAndProjector(before);
    QJsonObject laptopOnly = before;
    laptopOnly["screens"] = QJsonArray{both["screens"].toArray()[0]};
    // where the window stands on the projector: wholly, or straddling both with its middle on the projector
    for (const QRect& onProjector : {QRect(2000, 50, 1100, 700), QRect(1700, 100, 1100, 700)}) {
        setMonitors(both);
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        Ui ui("desktop");
        Stage& stage = ui.stage();
        QScreen* second = QGuiApplication::screens()[1];
        stage.setScreen(second);
        stage.setGeometry(onProjector);
        // A monitor that is there leaves the window where it is put.
        EXPECT_EVENTUALLY(stage.screen() == second && stage.geometry() == onProjector);
        settle();
        EXPECT_EQ(stage.geometry(), onProjector);

        setMonitors(laptopOnly);
        EXPECT_EVENTUALLY(QGuiApplication::screens().size() == 1);
        EXPECT_EVENTUALLY(QRect(0, 0, 1920, 1080).contains(stage.frameGeometry())) << onProjector.x();
        EXPECT_EQ(stage.size(), onProjector.size());
    }
    setMonitors(before);
}

// The window maximised on the projector: a camera shown full screen fills the projector, and the window is maximised
// there again afterwards, whichever way the full screen ends.
TEST(FullScreen, AWindowMaximisedOnTheProjectorComesBackMaximisedThere)
{
    const QJsonObject before = monitors();
    ASSERT_FALSE(before["screens"].toArray().isEmpty());
    setMonitors(laptopAndProjector(before));
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    {
        Ui ui{"desktop"};
        QQuickItem& root = ui.showQml(R"(Item { Item { objectName: "view"; width: 40; height: 30 } })");
        QQuickItem* view = root.childItems().first();
        Stage& stage = ui.stage();
        QScreen* projector = QGuiApplication::screens()[1];
        stage.setScreen(projector);
        stage.setGeometry(2000, 50, 1100, 700);
        stage.showMaximized();
        EXPECT_EVENTUALLY(stage.windowState() == Qt::WindowMaximized && stage.screen() == projector);
        const QRect maximised = stage.geometry();
        ASSERT_TRUE(projector->availableGeometry().contains(maximised));

        const std::pair<const char*, std::function<void()>> endings[] = {
            {"by the program", [] { FullScreenUtil::exitFullScreen(); }},
            {"by the back key", [&ui] { ui.back(); }},
        };
        for (const auto& [how, end] : endings) {
            FullScreenUtil::goFullScreen();
            FullScreenUtil::addChild(view, {.stretchProportional = true});
            EXPECT_EVENTUALLY(stage.windowState() == Qt::WindowFullScreen) << how;
            EXPECT_EVENTUALLY(stage.geometry() == projector->geometry()) << how;
            end();
            EXPECT_FALSE(FullScreenUtil::isFullScreen()) << how;
            EXPECT_EVENTUALLY(stage.windowState() == Qt::WindowMaximized) << how;
            EXPECT_EVENTUALLY(stage.geometry() == maximised) << how;
        }

        // One that was an ordinary window before comes back as one, where it stood.
        stage.showNormal();
        stage.setGeometry(2000, 50, 1100, 700);
        EXPECT_EVENTUALLY(stage.windowState() == Qt::WindowNoState && stage.geometry() == QRect(2000, 50, 1100, 700));
        FullScreenUtil::goFullScreen();
        EXPECT_EVENTUALLY(stage.geometry() == projector->geometry());
        FullScreenUtil::exitFullScreen();
        EXPECT_EVENTUALLY(stage.windowState() == Qt::WindowNoState);
        EXPECT_EVENTUALLY(stage.geometry() == QRect(2000, 50, 1100, 700));
    }
    setMonitors(before);
}

// Asked for the full screen of a maximised window, a window manager may first take the maximised state away, and
// report the window ordinary for a moment, before it gives the full screen. The window is still maximised again when
// the full screen ends, as the classroom's toggle or Escape ends it.
TEST(FullScreen, AMaximisedWindowComesBackMaximisedThoughTheWindowManagerReportedItOrdinaryOnTheWay)
{
    Ui ui{"desktop"};
    Stage& stage = ui.stage();
    stage.showMaximized();
    EXPECT_EVENTUALLY(stage.windowState() == Qt::WindowMaximized);
    const QRect maximised = stage.geometry();

    stage.showFullScreen();
    for (const Qt::WindowState step : {Qt::WindowNoState, Qt::WindowFullScreen}) {
        stage.handle()->setWindowState(step);
        EXPECT_EVENTUALLY(stage.windowState() == step);
    }
    EXPECT_EVENTUALLY(stage.geometry() == stage.screen()->geometry());
    stage.leaveFullScreen();
    EXPECT_EVENTUALLY(stage.windowState() == Qt::WindowMaximized);
    EXPECT_EVENTUALLY(stage.geometry() == maximised);
}

// The projector unplugged at the end of the lesson while the window is maximised on it, shows a camera full screen
// there or is hidden: once the window is an ordinary one again, it stands whole on the laptop.
TEST(Stage, AMaximisedFullScreenOrHiddenWindowWhoseMonitorIsTakenAwayComesBackOntoTheOneThatRemains)
{
    const QJsonObject before = monitors();
    ASSERT_FALSE(before["screens"].toArray().isEmpty());
    const QJsonObject both = laptopAndProjector(before);
    QJsonObject laptopOnly = both;
    laptopOnly["screens"] = QJsonArray{both["screens"].toArray()[0]};
    const QRect onProjector(2000, 50, 1100, 700);
    const std::tuple<const char*, std::function<void(Stage&)>, std::function<void(Stage&)>> cases[] = {
        {"maximised", [](Stage& stage) { stage.showMaximized(); }, [](Stage& stage) { stage.showNormal(); }},
        {"a camera full screen", [](Stage&) { FullScreenUtil::goFullScreen(); },
         [](Stage&) { FullScreenUtil::exitFullScreen(); }},
        {"minimised", [](Stage& stage) { stage.showMinimized(); }, [](Stage& stage) { stage.showNormal(); }},
    };
    for (const auto& [state, enter, leave] : cases) {
        setMonitors(both);
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        Ui ui("desktop");
        Stage& stage = ui.stage();
        stage.setScreen(QGuiApplication::screens()[1]);
        stage.setGeometry(onProjector);
        EXPECT_EVENTUALLY(stage.geometry() == onProjector) << state;
        enter(stage);
        EXPECT_EVENTUALLY(stage.windowState() != Qt::WindowNoState) << state;

        setMonitors(laptopOnly);
        EXPECT_EVENTUALLY(QGuiApplication::screens().size() == 1);
        settle();
        leave(stage);
        EXPECT_EVENTUALLY(stage.windowState() == Qt::WindowNoState) << state;
        EXPECT_EVENTUALLY(QRect(0, 0, 1920, 1080).contains(stage.frameGeometry())) << state;
        EXPECT_EQ(stage.size(), onProjector.size()) << state;
    }
    setMonitors(before);
}

} // namespace
} // namespace mirvala::test
