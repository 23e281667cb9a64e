/*
 * Builds the path of a line in the chosen style and shows it while the pointer moves. apply()
 * starts the path anew at each move and replaces the preview; makeObject() then turns the last
 * path into an object, or into null when it is too small.
 */
#include "drawing/tools/LineTool.h"

#include "drawing/canvas/DrawingLayer.h"
#include "drawing/objects/GeometryObjects.h"

#include <QLineF>

namespace mirvala {

namespace {

/// The length of a dash, and of a gap, for each pixel of width.
constexpr int LINE_SEGMENT_LENGTH_BASE = 4;

QPointF directionOf(QPointF start, QPointF end)
{
    // atan2(0, 0) is 0, so two equal points give the direction (1, 0), with no division by a zero
    // length.
    const double angle = std::atan2(end.y() - start.y(), end.x() - start.x());
    return {std::cos(angle), std::sin(angle)};
}

} // namespace

LineTool::LineTool(const QString& type, LayerType layerType) : BitmapTool(layerType)
{
    setType(type);
}

void LineTool::setType(const QString& type)
{
    m_type = LineType::validType(type) ? type : LineType::SOLID;
}

void LineTool::setLineWidth(double width)
{
    if (width > 0)
        m_lineWidth = width;
}

void LineTool::apply(DrawingLayer& layer, QPointF from, QPointF to)
{
    resetTool();
    m_path.moveTo(from);
    if (m_type == LineType::DASHED)
        addDashes(from, to);
    else if (m_type == LineType::DOTTED)
        addDots(from, to);
    else
        m_path.lineTo(to);
    layer.replace(Mark::of(definitionOnCanvas()));
}

void LineTool::addDashes(QPointF start, QPointF end)
{
    const QPointF direction = directionOf(start, end);
    // Width 2 gives dashes of 8 and a period of 16: over a length of 38 they start at 0, 16 and
    // 32, and the last is cut at 38. The minimum of 1 keeps the period from being 0 for very thin
    // lines.
    const int dash = std::max(1, int(LINE_SEGMENT_LENGTH_BASE * m_lineWidth));
    const int period = 2 * dash;
    const int last = int(QLineF(start, end).length() / period);

    for (int index = 0; index <= last; ++index) {
        const QPointF dashStart = start + direction * (index * period);
        const bool reachesEnd = index == last && QLineF(dashStart, end).length() <= dash;
        m_path.moveTo(dashStart);
        m_path.lineTo(reachesEnd ? end : dashStart + direction * dash);
    }
}

void LineTool::addDots(QPointF start, QPointF end)
{
    const QPointF direction = directionOf(start, end);
    const double length = QLineF(start, end).length();
    // With a step of 0 the loop below would never end. Width 2 and length 10 give dots at 0, 4 and
    // 8.
    const int spacing = std::max(1, int(2 * m_lineWidth));
    const double radius = m_lineWidth / 2;

    for (int distance = 0; distance <= length; distance += spacing)
        m_path.addEllipse(start + direction * distance, radius, radius);
}

QPointF LineTool::constrain(QPointF from, QPointF to, bool shiftHeld)
{
    if (!shiftHeld)
        return to;

    const QPointF delta = to - from;
    const double across = std::abs(delta.x());
    const double down = std::abs(delta.y());
    // An offset of (10, 6) snaps to the diagonal (6, 6), one of (10, 4) to the horizontal (10, 0).
    if (across > down / 2 && across / 2 < down) {
        const double side = std::min(across, down);
        return from + QPointF(std::copysign(side, delta.x()), std::copysign(side, delta.y()));
    }
    return across < down ? QPointF(from.x(), to.y()) : QPointF(to.x(), from.y());
}

SkretchObjectPtr LineTool::makeObject() const
{
    const auto definition = getLineDefinition();
    return definition ? std::make_shared<LineObject>(*definition) : nullptr;
}

std::optional<LineDefinition> LineTool::getLineDefinition() const
{
    LineDefinition line = definitionOnCanvas();
    // Moves a copy, so m_path keeps its place on the canvas.
    const QRectF box = line.path.moveToOrigin();
    // Both sides must be small: a level line of 50 by 0 is kept.
    if (box.width() <= MIN_SHAPE_SIZE_FOR_OBJECT && box.height() <= MIN_SHAPE_SIZE_FOR_OBJECT)
        return std::nullopt;

    line.position = box.topLeft();
    line.width = box.width();
    line.height = box.height();
    return line;
}

LineDefinition LineTool::definitionOnCanvas() const
{
    return {.type = m_type, .strokeColor = color, .strokeAlpha = alpha, .strokeSize = m_lineWidth, .path = m_path};
}

} // namespace mirvala
