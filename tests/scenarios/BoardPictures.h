// Reads the colours of a whiteboard off a client's screen. Points and areas are fractions of the board.
#pragma once

#include "support/ui/Driver.h"

#include <QColor>

namespace mirvala {

inline constexpr char BOARD[] = "drawingArea";

/// Whether any pixel of the area has about that colour. Smoothing pales thin lines, hence the tolerance.
inline bool hasColor(const QImage& board, const QRectF& area, QRgb color)
{
    constexpr int TOLERANCE = 40;
    const QRect pixels = QTransform::fromScale(board.width(), board.height()).mapRect(area).toAlignedRect();
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QRgb pixel = board.pixel(x, y);
            if (std::abs(qRed(pixel) - qRed(color)) < TOLERANCE &&
                std::abs(qGreen(pixel) - qGreen(color)) < TOLERANCE &&
                std::abs(qBlue(pixel) - qBlue(color)) < TOLERANCE)
                return true;
        }
    }
    return false;
}

inline QRectF around(QPointF point)
{
    return {point - QPointF(0.005, 0.005), QSizeF(0.01, 0.01)};
}

inline bool showsColor(test::Driver& client, QPointF point, QRgb color)
{
    return client.has(BOARD) && hasColor(client.grab(BOARD), around(point), color);
}

} // namespace mirvala
