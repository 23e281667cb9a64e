// The outline or centre line of a drawn object: a list of steps and their coordinates.
#pragma once

#include <QPainterPath>
#include <QRectF>

#include <vector>

namespace mirvala {

enum class PathCommand { MoveTo, LineTo, CurveTo };

struct DrawingPath {
    std::vector<PathCommand> commands;

    /// One point for a move or a line; the control point and then the end point for a curve.
    std::vector<QPointF> drawingData;

    void moveTo(QPointF point);
    void lineTo(QPointF point);
    void curveTo(QPointF control, QPointF end);

    /// Adds an ellipse of eight quadratic curves. The radii may be negative.
    void addEllipse(QPointF centre, double radiusX, double radiusY);

    /// Adds the four sides of a rectangle, starting from and returning to `corner`.
    void addRectangleSides(QPointF corner, double width, double height);

    void append(const DrawingPath& other);

    /// Shifts the path so that its points, control points included, start at (0, 0), and returns
    /// the box that they had before.
    QRectF moveToOrigin();

    QPainterPath toPainterPath() const;

    bool operator==(const DrawingPath&) const = default;
};

} // namespace mirvala
