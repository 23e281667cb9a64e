/*
 * Turns each request of a test into a JSON object with the command's name under "do", passes it to
 * the execute() of a subclass and unwraps the reply. Commands aimed at one control go through
 * callOn(), which first waits until the path shows; questions such as count() and texts(), and
 * commands for the whole client, go straight to call() and take the screen as it is. A reply with
 * "error" becomes a std::runtime_error. The class has no fields, so what one call leaves for the
 * next is kept by whoever runs the commands.
 */
#include "support/ui/Driver.h"

#include <QDir>

namespace mirvala::test {
namespace {

// Even a single point travels as a list of pairs: {0.5, 0.5} becomes [[0.5, 0.5]].
QJsonArray toJson(const QList<QPointF>& points)
{
    QJsonArray list;
    for (const QPointF& point : points)
        list.append(QJsonArray{point.x(), point.y()});
    return list;
}

} // namespace

QJsonValue Driver::call(const QString& command, QJsonObject arguments)
{
    arguments["do"] = command;
    const QJsonObject reply = execute(arguments);
    // The key decides, not its value. A reply with neither key gives an undefined value, which the
    // conversions further down turn into 0, false or an empty string.
    if (reply.contains("error"))
        throw std::runtime_error((command + ": " + reply["error"].toString()).toStdString());
    return reply["value"];
}

// The wait and the command are two calls to execute(), so all that is known when the command runs
// is that the path showed a moment before.
QJsonValue Driver::callOn(const QString& path, const QString& command, QJsonObject arguments)
{
    waitFor(path);
    arguments["path"] = path;
    return call(command, arguments);
}

void Driver::waitFor(const QString& path)
{
    if (!waitUntil([&] { return has(path); }))
        throw std::runtime_error(("\"" + path + "\" does not show. The screen has:\n" + tree()).toStdString());
}

int Driver::count(const QString& path)
{
    return call("count", {{"path", path}}).toInt();
}

QStringList Driver::texts(const QString& path)
{
    return call("texts", {{"path", path}}).toVariant().toStringList();
}

// Matches parts of a text, case and all, within one item at a time: a phrase split over two items
// is not found. It does not wait, so a test that expects a change has to poll it.
bool Driver::shows(const QString& text, const QString& path)
{
    return !texts(path).filter(text).isEmpty();
}

QVariant Driver::property(const QString& path, const QString& name)
{
    return callOn(path, "property", {{"name", name}}).toVariant();
}

QRectF Driver::bounds(const QString& path)
{
    const QJsonValue box = callOn(path, "bounds");
    return {box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble()};
}

QString Driver::tree()
{
    return call("tree").toString();
}

// A drag of one point presses and releases in the same place.
void Driver::tap(const QString& path, QPointF at, Pointer pointer)
{
    drag(path, {at}, pointer);
}

void Driver::doubleTap(const QString& path, QPointF at)
{
    callOn(path, "doubleTap", {{"points", toJson({at})}});
}

void Driver::firstOfDoubleTap(const QString& path, QPointF at)
{
    callOn(path, "firstOfDoubleTap", {{"points", toJson({at})}});
}

void Driver::hover(const QString& path, QPointF at)
{
    callOn(path, "hover", {{"points", toJson({at})}});
}

void Driver::rightClick(const QString& path, QPointF at)
{
    callOn(path, "rightClick", {{"points", toJson({at})}});
}

void Driver::middleClick(const QString& path, QPointF at)
{
    callOn(path, "middleClick", {{"points", toJson({at})}});
}

void Driver::drag(const QString& path, const QList<QPointF>& points, Pointer pointer)
{
    callOn(path, "drag", {{"points", toJson(points)}, {"finger", pointer == Pointer::Finger}});
}

void Driver::touch(const QString& path, const QList<QList<Finger>>& frames)
{
    QJsonArray events;
    for (const QList<Finger>& frame : frames) {
        QJsonArray fingers;
        // The action goes out as its number, from Down = 0 to Up = 3, so the order of the
        // enumerators is part of the command.
        for (const Finger& finger : frame)
            fingers.append(QJsonObject{
                {"id", finger.id}, {"action", int(finger.action)}, {"at", QJsonArray{finger.at.x(), finger.at.y()}}});
        events.append(fingers);
    }
    callOn(path, "touch", {{"frames", events}});
}

void Driver::pinch(const QString& path, qreal factor)
{
    callOn(path, "pinch", {{"factor", factor}});
}

void Driver::wheel(const QString& path, int steps)
{
    callOn(path, "wheel", {{"steps", steps}});
}

void Driver::wheel(const QString& path, QPoint angle)
{
    callOn(path, "wheel", {{"x", angle.x()}, {"y", angle.y()}});
}

void Driver::touchpadScroll(const QString& path, QPoint pixels)
{
    callOn(path, "touchpadScroll", {{"x", pixels.x()}, {"y", pixels.y()}});
}

// The tap must come first, as the keys go to whatever has the focus. Backspace clears the field by
// itself, so an empty text leaves it empty.
void Driver::type(const QString& path, const QString& text)
{
    tap(path);
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Backspace);
    typeText(text);
}

void Driver::typeText(const QString& text)
{
    call("type", {{"text", text}});
}

void Driver::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // The portable form of a key sequence, such as "Ctrl+A", does not depend on the language of
    // the system.
    call("key", {{"key", QKeySequence(QKeyCombination(modifiers, key)).toString()}});
}

void Driver::advanceClock(Millis span)
{
    call("advance", {{"ms", qint64(span.count())}});
}

void Driver::stallClock(Millis span)
{
    call("stall", {{"ms", qint64(span.count())}});
}

void Driver::stepCalendar(Millis span)
{
    call("stepCalendar", {{"ms", qint64(span.count())}});
}

void Driver::sleep(Millis span)
{
    call("sleep", {{"ms", qint64(span.count())}});
}

void Driver::skipDeviceGuide()
{
    // Past the two seconds after which the guide comes. The last step waits until it has gone,
    // because a tap made before that could land on it.
    advanceClock(2500ms);
    waitFor("mediaSettingGuide/skipButton");
    tap("mediaSettingGuide/skipButton");
    EXPECT_EVENTUALLY(!has("mediaSettingGuide"));
}

void Driver::invoke(const QString& link)
{
    call("invoke", {{"link", link}});
}

void Driver::willChooseFile(const QString& path)
{
    call("willChooseFile", {{"file", path}});
}

void Driver::holdNextFileDialog()
{
    call("holdFileDialog");
}

bool Driver::fileDialogIsOpen()
{
    return call("fileDialogIsOpen").toBool();
}

void Driver::answerFileDialog(const QString& path)
{
    call("answerFileDialog", {{"file", path}});
}

void Driver::setWifi(bool present)
{
    call("setWifi", {{"present", present}});
}

void Driver::setBrowser(bool present)
{
    call("setBrowser", {{"present", present}});
}

QStringList Driver::openedLinks()
{
    return call("openedLinks").toVariant().toStringList();
}

bool Driver::askedToQuit()
{
    return call("askedToQuit").toBool();
}

QRect Driver::windowGeometry()
{
    const QJsonArray geometry = call("windowGeometry").toArray();
    return {geometry[0].toInt(), geometry[1].toInt(), geometry[2].toInt(), geometry[3].toInt()};
}

// The reply is JSON, so the pixels come by way of a file. Its name is the same each time, but the
// image is read before the method returns, so a later grab does not change an earlier one.
QImage Driver::grab(const QString& path)
{
    const QString file = scratchPath("grab.bmp");
    callOn(path, "screenshot", {{"file", file}});
    return QImage(file);
}

void Driver::screenshot(const QString& name)
{
    const QString folder = sourcePath("build/screenshots/");
    QDir().mkpath(folder);
    call("screenshot", {{"file", folder + name + ".png"}});
}

} // namespace mirvala::test
