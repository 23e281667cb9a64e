// Pictures of several dialogs on one sheet, for a person to look at.
#pragma once

#include "support/Testing.h"

#include <QDir>
#include <QImage>
#include <QPainter>

namespace mirvala::test {

/// Saves build/screenshots/NAME.png.
inline void saveContactSheet(const QList<QImage>& pictures, const QString& name)
{
    constexpr int PER_ROW = 3;
    constexpr int GAP = 12;
    int width = 0;
    int height = 0;
    // The first pass only measures, as the image needs its size before anything is drawn. It must
    // split the rows just as the drawing pass does. Four pictures of 100 x 50 make rows of three
    // and one: 3 * 112 = 336 wide and 2 * 62 = 124 high.
    for (int row = 0; row < pictures.size(); row += PER_ROW) {
        int rowWidth = 0;
        int rowHeight = 0;
        for (const QImage& picture : pictures.mid(row, PER_ROW)) {
            rowWidth += picture.width() + GAP;
            rowHeight = std::max(rowHeight, picture.height());
        }
        width = std::max(width, rowWidth);
        height += rowHeight + GAP;
    }
    // Each picture and row counted only the gap after it, so one more GAP makes the left and top
    // margin: 348 x 136 in that example. An empty list gives a blank 12 x 12 sheet.
    QImage sheet(width + GAP, height + GAP, QImage::Format_RGB32);
    sheet.fill(QColor(0xDDDDDD));
    QPainter painter(&sheet);
    QPoint at(GAP, GAP);
    for (int row = 0; row < pictures.size(); row += PER_ROW) {
        int rowHeight = 0;
        for (const QImage& picture : pictures.mid(row, PER_ROW)) {
            painter.drawImage(at, picture);
            at.rx() += picture.width() + GAP;
            rowHeight = std::max(rowHeight, picture.height());
        }
        at = {GAP, at.y() + rowHeight + GAP};
    }
    QDir().mkpath(sourcePath("build/screenshots"));
    sheet.save(sourcePath("build/screenshots/" + name + ".png"));
}

} // namespace mirvala::test
