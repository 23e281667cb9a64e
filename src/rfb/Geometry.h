// How large a picture from a peer may be, and how a rectangle reads in the log.
#pragma once

#include <QRect>
#include <QString>

namespace mirvala {

/// Room for an 8K desktop.
inline constexpr qint64 MAX_PICTURE_PIXELS = 1 << 25;
inline constexpr int MAX_PICTURE_SIDE = 16384;

inline bool isWithinPictureLimits(QSize size)
{
    return size.isValid() && size.width() <= MAX_PICTURE_SIDE && size.height() <= MAX_PICTURE_SIDE &&
           qint64(size.width()) * size.height() <= MAX_PICTURE_PIXELS;
}

inline QString describe(const QRect& rectangle)
{
    return QString("(x=%1, y=%2, w=%3, h=%4)")
        .arg(rectangle.x())
        .arg(rectangle.y())
        .arg(rectangle.width())
        .arg(rectangle.height());
}

} // namespace mirvala
