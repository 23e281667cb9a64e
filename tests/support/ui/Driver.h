// Uses the screen as a person would: finds controls by objectName, sends real input events and reads what is shown.
#pragma once

#include "support/Testing.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>

namespace mirvala::test {

enum class Pointer { Mouse, Finger };

/// One finger's part in a touch event: where it is, as a fraction of the control's size.
struct Finger {
    enum Action { Down, Move, Still, Up };
    int id;
    Action action;
    QPointF at;
};

/// A path is objectNames joined by "/", each inside the one before and each with an optional ":text" that it must
/// show or "#index" among its like. Only shown items count. Operations on a control wait for it, and throw, with a
/// dump of the screen, if it never shows. Points are fractions of the control's size.
class Driver {
public:
    virtual ~Driver() = default;

    bool has(const QString& path) { return count(path) > 0; }
    int count(const QString& path);
    /// The texts shown in and below every match, in reading order of the tree; by default the whole screen's.
    QStringList texts(const QString& path = {});
    /// Whether any shown text contains this one.
    bool shows(const QString& text, const QString& path = {});
    QVariant property(const QString& path, const QString& name);
    /// On the logical screen.
    QRectF bounds(const QString& path);
    /// The named items and the texts on the screen, indented.
    QString tree();
    /// When the window first swapped a frame that showed the path its client watches ("--watch-first-frame="), in
    /// milliseconds of the steady clock; waits for that frame.
    double firstFrame() { return call("firstFrame").toDouble(); }

    void waitFor(const QString& path);
    void tap(const QString& path, QPointF at = {0.5, 0.5}, Pointer pointer = Pointer::Mouse);
    void doubleTap(const QString& path, QPointF at = {0.5, 0.5});
    /// The first click of a double click: the next tap in the same spot is its second, whatever happens between
    /// them, as when the first click changes what the second lands on.
    void firstOfDoubleTap(const QString& path, QPointF at = {0.5, 0.5});
    void hover(const QString& path, QPointF at = {0.5, 0.5});
    void rightClick(const QString& path, QPointF at = {0.5, 0.5});
    void middleClick(const QString& path, QPointF at = {0.5, 0.5});
    /// Presses at the first point, moves through the others and releases at the last.
    void drag(const QString& path, const QList<QPointF>& points, Pointer pointer = Pointer::Mouse);
    void swipeLeft(const QString& path) { drag(path, {{0.8, 0.5}, {0.2, 0.5}}, Pointer::Finger); }
    void swipeRight(const QString& path) { drag(path, {{0.2, 0.5}, {0.8, 0.5}}, Pointer::Finger); }
    /// Each frame is one touch event of the screen, with the fingers that it names.
    void touch(const QString& path, const QList<QList<Finger>>& frames);
    /// The system takes back the fingers that are down, as for a call that comes in.
    void cancelTouch() { call("cancelTouch"); }
    /// Two fingers that move apart by a factor.
    void pinch(const QString& path, qreal factor);
    void wheel(const QString& path, int steps);
    /// A turn in eighths of a degree, 120 to a notch, as a touchpad or a free-spinning wheel gives it in parts;
    /// positive is up and to the left.
    void wheel(const QString& path, QPoint angle);
    /// A touchpad's two-finger scroll: one begin, an update of these pixels, one end.
    void touchpadScroll(const QString& path, QPoint pixels);
    /// Taps a field and replaces its text by typing.
    void type(const QString& path, const QString& text);
    /// Types wherever the focus is.
    void typeText(const QString& text);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    void back() { press(Qt::Key_Escape); }

    void advanceClock(Millis span);
    /// Time passes and nothing runs, as on a machine too busy to give the client any; then the event loop goes on.
    void stallClock(Millis span);
    /// Sets the client's calendar forward or back, as one sets a computer's clock; its timers go on as they were.
    void stepCalendar(Millis span);
    /// The computer sleeps for `span`: the calendar goes on while the client's clock and its timers stand still.
    void sleep(Millis span);
    /// The device guide of a desktop's first start comes two seconds after the classroom, over everything, to a user
    /// who may open devices; this waits for it and skips it.
    void skipDeviceGuide();
    /// Delivers a launch link.
    void invoke(const QString& link);
    /// What the user picks in the next file dialog; without it the user cancels.
    void willChooseFile(const QString& path);
    /// The next file dialog stays open, until answerFileDialog() picks a file in it (an empty path cancels).
    void holdNextFileDialog();
    bool fileDialogIsOpen();
    void answerFileDialog(const QString& path);
    void setWifi(bool present);
    /// Without one, the system opens no address.
    void setBrowser(bool present);
    QStringList openedLinks();
    /// The plain text on the clipboard.
    QString clipboard() { return call("clipboard").toString(); }
    /// As another program that copied this text.
    void setClipboard(const QString& text) { call("setClipboard", {{"text", text}}); }
    bool askedToQuit();
    /// As the window's own close button does.
    void closeWindow() { call("closeWindow"); }
    void resizeWindow(QSize size) { call("resizeWindow", {{"width", size.width()}, {"height", size.height()}}); }
    /// As the program asked for them or the window manager reported them.
    Qt::WindowStates windowStates() { return Qt::WindowStates(call("windowStates").toInt()); }
    QRect windowGeometry();
    /// As a double click on the title that the window manager draws does.
    void maximiseWindow() { call("maximiseWindow"); }
    /// As the window manager's own full-screen key does.
    void fullScreenWindow() { call("fullScreenWindow"); }
    /// As the taskbar brings back a minimised window: with the states that the window manager kept for it.
    void restoreWindow() { call("restoreWindow"); }
    bool windowIsActive() { return call("windowIsActive").toBool(); }
    /// As another program's window that opens over this one and takes the keys.
    void coverWindow() { call("coverWindow"); }

    /// The pixels of a control, or of the whole screen.
    QImage grab(const QString& path = {});
    /// Saves the screen as build/screenshots/NAME.png for a person to look at.
    void screenshot(const QString& name);

    /// Runs a command of Commands.h.
    QJsonValue call(const QString& command, QJsonObject arguments = {});

protected:
    /// The reply has "value" or "error".
    virtual QJsonObject execute(const QJsonObject& command) = 0;

private:
    QJsonValue callOn(const QString& path, const QString& command, QJsonObject arguments = {});
};

} // namespace mirvala::test
