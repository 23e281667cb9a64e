/*
 * Builds paths as two parallel lists, steps and points, and replays them as a QPainterPath. The
 * builders keep the lists in step: a move or a line adds one point, a curve adds two. The replay
 * relies on exactly that, since it walks the points without checking for their end.
 */
#include "drawing/objects/DrawingPath.h"

#include <QPolygonF>
#include <QtMath>

namespace mirvala {

namespace {

constexpr int THETA = 45;

} // namespace

void DrawingPath::moveTo(QPointF point)
{
    commands.push_back(PathCommand::MoveTo);
    drawingData.push_back(point);
}

void DrawingPath::lineTo(QPointF point)
{
    commands.push_back(PathCommand::LineTo);
    drawingData.push_back(point);
}

void DrawingPath::curveTo(QPointF control, QPointF end)
{
    commands.push_back(PathCommand::CurveTo);
    drawingData.push_back(control);
    drawingData.push_back(end);
}

// The angles count in whole degrees from 22, not from 22.5. That leaves the ellipse half a degree
// open, but it decides the box that is sent, and every client rebuilds its ellipses from the box.
void DrawingPath::addEllipse(QPointF centre, double radiusX, double radiusY)
{
    // Each curve spans 45 degrees and has its control point halfway, pushed out by 1 / cos(22.5°),
    // about 1.082, where the tangents of its two ends meet.
    const double halfStep = THETA / 2.0;
    const double controlScale = 1 / std::cos(qDegreesToRadians(halfStep));
    const auto pointAt = [&](double degrees, double scale) {
        const double angle = qDegreesToRadians(degrees);
        return centre + QPointF(radiusX * std::cos(angle), radiusY * std::sin(angle)) * scale;
    };

    moveTo(centre + QPointF(radiusX, 0));
    // The control angles run 22, 67 and so on to 337, which makes eight curves; they end at 44.5,
    // 89.5 and so on to 359.5 degrees.
    for (int angle = THETA / 2; angle <= 360; angle += THETA)
        curveTo(pointAt(angle, controlScale), pointAt(angle + halfStep, 1));
}

void DrawingPath::addRectangleSides(QPointF corner, double width, double height)
{
    lineTo(corner + QPointF(width, 0));
    lineTo(corner + QPointF(width, height));
    lineTo(corner + QPointF(0, height));
    lineTo(corner);
}

void DrawingPath::append(const DrawingPath& other)
{
    commands.insert(commands.end(), other.commands.begin(), other.commands.end());
    drawingData.insert(drawingData.end(), other.drawingData.begin(), other.drawingData.end());
}

QRectF DrawingPath::moveToOrigin()
{
    // The box is taken before any point moves, and the caller needs it to know where the path was:
    // (10, 20) and (30, 50) become (0, 0) and (20, 30), and the box returned starts at (10, 20).
    const QRectF box = QPolygonF(QList<QPointF>(drawingData.begin(), drawingData.end())).boundingRect();
    for (QPointF& point : drawingData)
        point -= box.topLeft();
    return box;
}

QPainterPath DrawingPath::toPainterPath() const
{
    QPainterPath path;
    // With Qt's default odd-even rule, parts that overlap in the same direction would cancel out
    // and leave holes.
    path.setFillRule(Qt::WindingFill);
    path.reserve(int(drawingData.size()));

    auto point = drawingData.begin();
    for (const PathCommand command : commands) {
        switch (command) {
        case PathCommand::MoveTo:
            path.moveTo(*point++);
            break;
        case PathCommand::LineTo:
            path.lineTo(*point++);
            break;
        case PathCommand::CurveTo:
            path.quadTo(point[0], point[1]);
            point += 2;
            break;
        }
    }
    return path;
}

} // namespace mirvala
