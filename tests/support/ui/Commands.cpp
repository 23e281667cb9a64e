/*
 * Runs commands by name against the current Stage: runCommand() looks one up in a table and
 * answers with its value or with the text of its exception. Input commands find an item by its
 * path, turn fractions of its size into window points and send Qt events there; action() wraps
 * those that need no answer and lets the application catch up. The pretend platform and the
 * commands share one state, in which a test sets what the system will do and reads what the
 * application asked of it. watchFirstFrame() must come before the firstFrame command, which waits
 * for the time it records.
 */
#include "support/ui/Commands.h"

#include "runtime/Sleep.h"
#include "support/Testing.h"
#include "support/ui/Items.h"
#include "toolkit/Platform.h"
#include "toolkit/Stage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <qpa/qplatformwindow.h>

#include <chrono>
#include <functional>
#include <optional>

namespace mirvala::test {
namespace {

// Each leg of a drag is cut into this many moves. At 40 ms before each mouse move, a leg takes
// about 240 ms.
constexpr int STEPS_PER_LEG = 6;
constexpr int MILLIS_PER_STEP = 40;

// State shared by the commands, which set and read it, and the functions that usePretendPlatform()
// installs.
struct PretendSystem {
    // Serves one dialog: it is emptied when handed out, and a dialog that finds it empty gets an
    // empty path.
    QString fileToChoose;
    // A dialog that stays open until the test answers it, as a user who takes his time does.
    bool holdsNextFileDialog = false;
    // Turns null when the owner is deleted, after which the held dialog counts as closed and its
    // answer is dropped.
    QPointer<QObject> heldFileDialogOwner;
    std::function<void(const QString&)> heldFileDialog;
    QStringList openedLinks;
    bool hasBrowser = true;
    bool hasWifi = true;
    bool askedToQuit = false;
} pretend;

// What watchFirstFrame() is waiting for. An empty path means that nothing is watched, and
// swappedAt stays empty until a frame with the item has been swapped.
struct FirstFrame {
    QString path;
    // Carries the finding from the synchronisation of a frame to its swap; each new frame sets it
    // again.
    bool shownInThisFrame = false;
    std::optional<double> swappedAt;
} firstFrame;

double steadyMilliseconds()
{
    // The zero of this clock has no meaning of its own, so a reading is only of use beside another
    // from the same clock.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Stage* stage()
{
    return Stage::current();
}

/// Lets what an input event has set in motion happen, such as a change of screen.
void catchUp()
{
    Clock::advance(0ms);
    settle();
}

// Layouts settle when a frame is made.
QImage renderFrame()
{
    catchUp();
    return stage()->grabWindow();
}

// Makes a frame first, so that the search and the positions read afterwards meet finished layouts.
// Of several matches the first is taken. With none it throws, which runCommand() turns into an
// error reply.
QQuickItem& target(const QJsonObject& arguments)
{
    renderFrame();
    QQuickItem* item = findItems(arguments["path"].toString()).value(0);
    if (!item)
        throw std::runtime_error("nothing shows at " + arguments["path"].toString().toStdString());
    return *item;
}

// The fraction runs from 0 to 1 across the item. In an unscaled item of 200 by 100 at (10, 20),
// {0.5, 0.5} gives (110, 70).
QPoint inWindow(const QQuickItem& item, QPointF fraction)
{
    return item.mapToScene({fraction.x() * item.width(), fraction.y() * item.height()}).toPoint();
}

QList<QPoint> pointsOf(const QJsonObject& arguments)
{
    const QQuickItem& item = target(arguments);
    QList<QPoint> points;
    // Without "points" the centre of the item is meant. A list that is given must hold at least
    // one point, since callers take the first.
    for (const QJsonValue point : arguments["points"].toArray({QJsonValue(QJsonArray{0.5, 0.5})}))
        points.append(inWindow(item, {point[0].toDouble(), point[1].toDouble()}));
    return points;
}

QPointingDevice* touchScreen()
{
    // One device serves the whole process, because the press, moves and release of a finger must
    // come from the same device to belong together.
    static QPointingDevice* screen = QTest::createTouchDevice();
    return screen;
}

// The sequence sends its points when it is destroyed. Used as a temporary, it therefore makes one
// touch event of each full statement, with the application caught up before it.
QTest::QTouchEventSequence touch()
{
    catchUp();
    return QTest::touchEvent(stage(), touchScreen());
}

// Plays a list of frames, each of which may hold several fingers. The positions are worked out
// anew for each finger from where the item is then, so they follow an item that moves under the
// touch.
QJsonValue fingers(const QJsonObject& arguments)
{
    const QQuickItem& item = target(arguments);
    for (const QJsonValue frame : arguments["frames"].toArray()) {
        // Destroyed at the end of each turn of the loop, which sends all fingers of the frame in
        // one event.
        QTest::QTouchEventSequence event = touch();
        for (const QJsonValue finger : frame.toArray()) {
            const int id = finger["id"].toInt();
            const QPoint at = inWindow(item, {finger["at"][0].toDouble(), finger["at"][1].toDouble()});
            switch (finger["action"].toInt()) {
            case 0:
                event.press(id, at);
                break;
            case 1:
                event.move(id, at);
                break;
            case 2:
                event.stationary(id);
                break;
            default:
                event.release(id, at);
                break;
            }
        }
    }
    return {};
}

// Uses the device of the earlier presses, so that the cancellation applies to their touch.
void cancelTouch()
{
    QTouchEvent cancel(QEvent::TouchCancel, touchScreen());
    QCoreApplication::sendEvent(stage(), &cancel);
}

QJsonValue drag(const QJsonObject& arguments)
{
    const QList<QPoint> points = pointsOf(arguments);
    const bool finger = arguments["finger"].toBool();
    if (finger)
        touch().press(1, points.first());
    else
        QTest::mousePress(stage(), Qt::LeftButton, {}, points.first());

    // With a single point this loop does not run, and a press and a release on the spot remain.
    // That is how the same function serves both "tap" and "drag".
    for (qsizetype leg = 1; leg < points.size(); ++leg) {
        for (int step = 1; step <= STEPS_PER_LEG; ++step) {
            // Multiplying before dividing makes the last step land exactly on the end of the leg.
            // From 0 to 100 the steps are 17, 33, 50, 67, 83 and 100.
            const QPoint point = points[leg - 1] + (points[leg] - points[leg - 1]) * step / STEPS_PER_LEG;
            if (finger)
                touch().move(1, point);
            else
                QTest::mouseMove(stage(), point, MILLIS_PER_STEP);
        }
    }

    if (finger)
        touch().release(1, points.last());
    else
        QTest::mouseRelease(stage(), Qt::LeftButton, {}, points.last());
    catchUp();
    return {};
}

QJsonValue pinch(const QJsonObject& arguments)
{
    const QQuickItem& item = target(arguments);
    const qreal factor = arguments["factor"].toDouble();
    // The wider of the two spreads is 0.3 to each side of the centre, which keeps both fingers
    // within the item. A factor of 2 starts at 0.15 and ends at 0.3, so the fingers go from 0.35
    // and 0.65 to 0.2 and 0.8 of the width; a factor of 0.5 goes from 0.3 to 0.15.
    const qreal start = 0.3 / std::max(factor, 1.0);
    const auto finger = [&](int side, int step) {
        return inWindow(item, {0.5 + side * std::lerp(start, start * factor, qreal(step) / STEPS_PER_LEG), 0.5});
    };
    // Both fingers are chained in one statement, so they go down in the same event; the moves and
    // the release work alike.
    touch().press(1, finger(-1, 0)).press(2, finger(1, 0));
    for (int step = 1; step <= STEPS_PER_LEG; ++step)
        touch().move(1, finger(-1, step)).move(2, finger(1, step));
    touch().release(1, finger(-1, STEPS_PER_LEG)).release(2, finger(1, STEPS_PER_LEG));
    return {};
}

// A platform stamps every event of the pointer on one clock, and what a flick makes of a wheel depends on the time
// since the pointer's last event. The taps of the test's mouse run on its own clock, which goes on from test to test:
// a wheel stamped on none would read as coming before the press that went through the list last.
void stampOnTheMouseClock(QInputEvent& event)
{
    QTest::lastMouseTimestamp += MILLIS_PER_STEP;
    event.setTimestamp(QTest::lastMouseTimestamp);
}

QJsonValue wheel(const QJsonObject& arguments)
{
    const QPoint at = pointsOf(arguments).first();
    // One notch of an ordinary wheel is 120 units: -2 steps give an angle of (0, -240). Without
    // "steps", x and y are taken as the angle itself.
    const QPoint angle = arguments.contains("steps") ? QPoint(0, 120 * arguments["steps"].toInt())
                                                     : QPoint(arguments["x"].toInt(), arguments["y"].toInt());
    QWheelEvent event(at, stage()->mapToGlobal(at), {}, angle, {}, {}, Qt::NoScrollPhase, false);
    stampOnTheMouseClock(event);
    return QCoreApplication::sendEvent(stage(), &event);
}

QJsonValue touchpadScroll(const QJsonObject& arguments)
{
    const QPoint at = pointsOf(arguments).first();
    const QPoint pixels(arguments["x"].toInt(), arguments["y"].toInt());
    bool accepted = false;
    // A scroll needs its beginning and end around the movement; those two carry no distance. The
    // events are stamped 40, 80 and 120 ms after the pointer's last one.
    for (const auto& [phase, delta] :
         {std::pair{Qt::ScrollBegin, QPoint()}, {Qt::ScrollUpdate, pixels}, {Qt::ScrollEnd, QPoint()}}) {
        QWheelEvent event(at, stage()->mapToGlobal(at), delta, delta, {}, {}, phase, false);
        stampOnTheMouseClock(event);
        // The event is sent on the left of the ||, because on the right it would be skipped once
        // an earlier one had been accepted.
        accepted = QCoreApplication::sendEvent(stage(), &event) || accepted;
    }
    return accepted;
}

// What a keyboard has keys for is typed; the rest arrives as an input method would deliver it.
QJsonValue type(const QJsonObject& arguments)
{
    // Going by whole code points keeps a character such as an emoji, which takes two units in a
    // QString, in one commit.
    for (const char32_t character : arguments["text"].toString().toUcs4()) {
        if (character < 128) {
            // A line break is typed as a carriage return, the character of the Return key.
            QTest::keyClick(stage(), character == '\n' ? '\r' : char(character));
        } else {
            QInputMethodEvent event;
            event.setCommitString(QString::fromUcs4(&character, 1));
            // Goes to the object with the focus rather than to the window, since that is where an
            // input method delivers its text.
            QCoreApplication::sendEvent(stage()->focusObject(), &event);
        }
    }
    return {};
}

// Cuts the item's rectangle out of a picture of the whole window, so anything lying over the item
// is in it too.
QJsonValue screenshot(const QJsonObject& arguments)
{
    const QQuickItem& item = target(arguments);
    if (!stage()
             ->grabWindow()
             .copy(item.mapRectToScene(item.boundingRect()).toRect())
             .save(arguments["file"].toString()))
        throw std::runtime_error("cannot write the picture");
    return {};
}

// Gathers the texts of all matches. Unlike target(), it makes no frame first, and a path without a
// match gives an empty list instead of an error.
QJsonValue texts(const QJsonObject& arguments)
{
    QStringList all;
    for (QQuickItem* item : findItems(arguments["path"].toString()))
        all += shownTexts(item);
    return QJsonArray::fromStringList(all);
}

// Measured from the stage's screen area, not from the window as the points of the input commands
// are.
QJsonValue bounds(const QJsonObject& arguments)
{
    const QQuickItem& item = target(arguments);
    const QRectF box = item.mapRectToItem(stage()->screenArea(), item.boundingRect());
    return QJsonArray{box.x(), box.y(), box.width(), box.height()};
}

// The frame is the one the window shows: nothing is grabbed or drawn for the asking.
QJsonValue firstFrameTime(const QJsonObject&)
{
    if (firstFrame.path.isEmpty())
        throw std::runtime_error("no first frame is watched");
    // Returns at once if the frame has already been swapped; otherwise it waits for it, and a wait
    // that runs out becomes an error.
    if (!waitUntil([] { return firstFrame.swappedAt.has_value(); }))
        throw std::runtime_error("no frame has shown " + firstFrame.path.toStdString());
    return *firstFrame.swappedAt;
}

/// A command without an answer, after which the application catches up.
template <class Action>
Command action(Action act)
{
    return [act](const QJsonObject& arguments) {
        act(arguments);
        catchUp();
        return QJsonValue();
    };
}

QHash<QString, Command>& commands()
{
    using Arguments = const QJsonObject&;
    // Made on the first call and kept for the life of the process, so commands added later stay in
    // it.
    static QHash<QString, Command> table{
        {"count", [](Arguments given) { return findItems(given["path"].toString()).size(); }},
        {"texts", texts},
        {"bounds", bounds},
        {"tree", [](Arguments given) { return describeTree(&target(given)); }},
        {"property",
         [](Arguments given) {
             return QJsonValue::fromVariant(target(given).property(qPrintable(given["name"].toString())));
         }},
        {"screenshot", screenshot},
        {"firstFrame", firstFrameTime},
        {"tap", drag},
        {"drag", drag},
        {"pinch", action(pinch)},
        {"touch", action(fingers)},
        {"cancelTouch", action([](Arguments) { cancelTouch(); })},
        {"wheel", action(wheel)},
        {"touchpadScroll", action(touchpadScroll)},
        {"type", action(type)},
        {"hover", action([](Arguments given) { QTest::mouseMove(stage(), pointsOf(given).first()); })},
        {"doubleTap",
         action([](Arguments given) { QTest::mouseDClick(stage(), Qt::LeftButton, {}, pointsOf(given).first()); })},
        {"firstOfDoubleTap", action([](Arguments given) {
             QTest::mouseClick(stage(), Qt::LeftButton, {}, pointsOf(given).first());
             // QTest moves the events' clock on by a double-click interval after each click to keep clicks apart;
             // taken back, the next press comes within the interval, however long the test waits in between.
             QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
         })},
        {"rightClick",
         action([](Arguments given) { QTest::mouseClick(stage(), Qt::RightButton, {}, pointsOf(given).first()); })},
        {"middleClick",
         action([](Arguments given) { QTest::mouseClick(stage(), Qt::MiddleButton, {}, pointsOf(given).first()); })},
        {"key", action([](Arguments given) { QTest::keySequence(stage(), QKeySequence(given["key"].toString())); })},
        {"wait", action([](Arguments given) { settle(Millis(given["ms"].toInteger())); })},
        {"advance", action([](Arguments given) { Clock::advance(Millis(given["ms"].toInteger())); })},
        {"stall", action([](Arguments given) { Clock::stall(Millis(given["ms"].toInteger())); })},
        {"sleep", action([](Arguments given) { Sleep::pass(Millis(given["ms"].toInteger())); })},
        {"stepCalendar", action([](Arguments given) { Clock::stepCalendar(Millis(given["ms"].toInteger())); })},
        {"invoke", action([](Arguments given) { stage()->send(Stage::INVOKE, {given["link"].toString()}); })},
        {"willChooseFile", action([](Arguments given) { pretend.fileToChoose = given["file"].toString(); })},
        {"holdFileDialog", action([](Arguments) { pretend.holdsNextFileDialog = true; })},
        {"fileDialogIsOpen", [](Arguments) { return pretend.heldFileDialog && pretend.heldFileDialogOwner; }},
        {"answerFileDialog", action([](Arguments given) {
             // Taken out before it is called, so a second answer finds nothing to call. An answer
             // without "file" passes an empty path.
             auto chosen = std::exchange(pretend.heldFileDialog, {});
             if (chosen && pretend.heldFileDialogOwner)
                 chosen(given["file"].toString());
         })},
        {"setWifi", action([](Arguments given) { pretend.hasWifi = given["present"].toBool(); })},
        {"setBrowser", action([](Arguments given) { pretend.hasBrowser = given["present"].toBool(); })},
        {"openedLinks", [](Arguments) { return QJsonArray::fromStringList(pretend.openedLinks); }},
        {"askedToQuit", [](Arguments) { return pretend.askedToQuit; }},
        {"clipboard", [](Arguments) { return QGuiApplication::clipboard()->text(); }},
        {"setClipboard",
         action([](Arguments given) { QGuiApplication::clipboard()->setText(given["text"].toString()); })},
        {"closeWindow", action([](Arguments) { stage()->close(); })},
        {"resizeWindow",
         action([](Arguments given) { stage()->resize(given["width"].toInt(), given["height"].toInt()); })},
        {"windowStates", [](Arguments) { return int(stage()->windowStates()); }},
        {"windowGeometry",
         [](Arguments) {
             const QRect geometry = stage()->geometry();
             return QJsonArray{geometry.x(), geometry.y(), geometry.width(), geometry.height()};
         }},
        {"maximiseWindow", action([](Arguments) { stage()->showMaximized(); })},
        {"fullScreenWindow", action([](Arguments) { stage()->showFullScreen(); })},
        // An X11 window manager keeps the states that the window left it while minimised, and gives them back.
        {"restoreWindow",
         action([](Arguments) { stage()->handle()->setWindowState(stage()->windowStates() & ~Qt::WindowMinimized); })},
        {"windowIsActive", [](Arguments) { return stage()->isActive(); }},
        // Another program's window, put over the classroom's and given the keys.
        {"coverWindow", action([](Arguments) {
             static QPointer<QWindow> other;
             // Later calls use the same window again; a new one is made only if the old one has
             // been deleted.
             if (!other)
                 other = new QWindow;
             other->setGeometry(stage()->geometry());
             other->show();
             other->raise();
             other->requestActivate();
         })},
    };
    return table;
}

} // namespace

void addCommand(const QString& name, Command command)
{
    // A name that is already in the table gets the new command in place of the old.
    commands().insert(name, std::move(command));
}

// The reply holds either "value" or "error", never both, and no std::exception from a command gets
// past it.
QJsonObject runCommand(const QJsonObject& command)
{
    // This is a copy, so the command may itself change the table while it runs. An unknown name
    // gives an empty function, which the check below catches.
    const Command run = commands().value(command["do"].toString());
    if (!run)
        return {{"error", "unknown command"}};
    try {
        return {{"value", run(command)}};
    } catch (const std::exception& error) {
        return {{"error", error.what()}};
    }
}

void watchFirstFrame(const QString& path)
{
    // Also clears the time of an earlier watch, so that firstFrame cannot answer with it.
    firstFrame = {.path = path};
    // What is in a frame is settled when it synchronises; it has been shown once it is swapped.
    const auto synchronizing = std::make_shared<QMetaObject::Connection>();
    *synchronizing = QObject::connect(
        stage(), &QQuickWindow::beforeSynchronizing, stage(),
        [path] { firstFrame.shownInThisFrame = !findItems(path).isEmpty(); }, Qt::DirectConnection);
    // The handler has to disconnect itself, but its connection is known only after connect()
    // returns. It therefore captures a shared handle that is still empty and is filled by the
    // assignment.
    const auto swapping = std::make_shared<QMetaObject::Connection>();
    *swapping = QObject::connect(
        stage(), &QQuickWindow::frameSwapped, stage(),
        [synchronizing, swapping] {
            // A frame without the item leaves both connections in place for the next one.
            if (!firstFrame.shownInThisFrame)
                return;
            // Read during the signal itself, as the connection is direct. A queued call would add
            // the wait for the event loop to the time.
            firstFrame.swappedAt = steadyMilliseconds();
            QObject::disconnect(*synchronizing);
            QObject::disconnect(*swapping);
        },
        Qt::DirectConnection);
}

void usePretendPlatform()
{
    // Forgets what earlier commands have set: there is a browser and Wi-Fi again, no dialog is
    // held and no link has been opened. A request to quit is only noted, so the process stays
    // there to be asked about it.
    pretend = {};
    platform() = {
        .chooseFile =
            [](QObject* owner, const FileRequest&, std::function<void(const QString&)> chosen) {
                // The exchange clears the flag, so only one dialog is held and the next is
                // answered in the ordinary way.
                if (std::exchange(pretend.holdsNextFileDialog, false)) {
                    pretend.heldFileDialogOwner = owner;
                    pretend.heldFileDialog = std::move(chosen);
                    return;
                }
                // The answer comes after this function has returned, as it would from a real
                // dialog. The file is taken now, though, so a later willChooseFile applies to the
                // next dialog.
                callLater(owner, 0ms, [chosen, file = std::exchange(pretend.fileToChoose, {})] { chosen(file); });
            },
        .openUrl =
            [](const QUrl& address) {
                // Without a browser the call fails and the link is not recorded among the opened
                // ones.
                if (!pretend.hasBrowser)
                    return false;
                pretend.openedLinks.append(address.toString());
                return true;
            },
        .networkInterfaces =
            [] {
                // Only en0 follows setWifi; pdp_ip0 is present either way, so a device without
                // Wi-Fi still has a network.
                return QList<NetworkInterface>{{"en0", pretend.hasWifi}, {"pdp_ip0", true}};
            },
        .keepAwake = [] {},
        .quit = [] { pretend.askedToQuit = true; },
    };
}

} // namespace mirvala::test
