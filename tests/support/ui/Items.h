// Finds and describes the items that the stage shows. Driver.h explains paths.
#pragma once

#include <QQuickItem>

namespace mirvala::test {

QList<QQuickItem*> findItems(const QString& path);
QStringList shownTexts(QQuickItem* item);
QString describeTree(QQuickItem* item);
/// What the stock style's one shared tip, shown for `item` through its attached tip (`attached`: "ToolTip", or
/// "T.ToolTip" where the item's file imports it so), shows other than `written` laid out as plain text; empty where it
/// shows just that.
QString sharedTipMismatch(QQuickItem* item, const QString& attached, const QString& written);

} // namespace mirvala::test
