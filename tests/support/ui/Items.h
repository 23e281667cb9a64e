// Finds and describes the items that the stage shows. Driver.h explains paths.
#pragma once

#include <QQuickItem>

namespace mirvala::test {

QList<QQuickItem*> findItems(const QString& path);
QStringList shownTexts(QQuickItem* item);
QString describeTree(QQuickItem* item);
/// Whether a text editor sets the first figure of its text to the left of the last one.
bool setsFiguresFromTheLeft(QQuickItem* editor);
/// The first item at the path whose text ends so, once there is one.
QQuickItem* waitForTextEnding(const QString& path, const QString& ending);
/// What the tip on the screen shows other than `written` laid out as plain text; empty where it shows just that.
QString tipMismatch(const QString& written);

} // namespace mirvala::test
