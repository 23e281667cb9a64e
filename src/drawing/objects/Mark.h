// A path with its pen and fill, ready to paint: previews and finished objects share it, so they look alike.
#pragma once

#include "drawing/objects/Definitions.h"

#include <QBrush>
#include <QPen>

class QPainter;

namespace mirvala {

struct Mark {
    QPainterPath path;
    QPen pen = Qt::NoPen;
    QBrush brush = Qt::NoBrush;
    double blur = 0;

    static Mark of(const ShapeDefinition& shape);
    static Mark of(const LineDefinition& line);
    static Mark of(const BrushDefinition& brushMark);

    /// A rectangle outlined one pixel wide.
    static Mark frame(const QRectF& box, int color);

    /// The box of the path with its stroke.
    QRectF bounds() const;

    /// How far paint can reach beyond the path: the stroke's corners and the blur.
    double reach() const;

    bool covers(QPointF point) const;
    void paint(QPainter& painter) const;
};

/// The colour 0xRRGGBB at an opacity from 0 to 1.
QColor drawingColor(int rgb, double alpha = 1);

} // namespace mirvala
