// Finds and describes the items that the stage shows. Driver.h explains paths.
#pragma once

#include <QQuickItem>

namespace mirvala::test {

QList<QQuickItem*> findItems(const QString& path);
QStringList shownTexts(QQuickItem* item);
QString describeTree(QQuickItem* item);
/// What the tip on the screen shows other than `written` laid out as plain text; empty where it shows just that.
QString tipMismatch(const QString& written);

} // namespace mirvala::test
