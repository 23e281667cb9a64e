// Finds and describes the items that the stage shows. Driver.h explains paths.
#pragma once

#include <QQuickItem>

namespace mirvala::test {

QList<QQuickItem*> findItems(const QString& path);
QStringList shownTexts(QQuickItem* item);
QString describeTree(QQuickItem* item);

} // namespace mirvala::test
