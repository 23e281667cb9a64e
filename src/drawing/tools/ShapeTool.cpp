/*
 * Turns a drag into the outline of a rectangle, square, oval or circle and describes it as a
 * ShapeDefinition. apply rebuilds m_path from the two points and gives the layer a fresh mark;
 * getShapeDefinition and makeObject read that same path afterwards, so they depend on an earlier
 * apply. constrain leaves the points alone and switches the type that the next apply draws.
 */
#include "drawing/tools/ShapeTool.h"

#include "drawing/canvas/DrawingLayer.h"
#include "drawing/objects/GeometryObjects.h"

namespace mirvala {

ShapeTool::ShapeTool(const QString& type, LayerType layerType) : BitmapTool(layerType)
{
    setType(type);
}

void ShapeTool::setType(const QString& type)
{
    m_type = ShapeType::validType(type) ? type : ShapeType::RECTANGLE;
}

void ShapeTool::setStrokeWidth(double width)
{
    if (width > 0 || width == -1)
        m_strokeWidth = width;
}

void ShapeTool::apply(DrawingLayer& layer, QPointF from, QPointF to)
{
    resetTool();
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    const QPointF centre = (from + to) / 2;

    if (m_type == ShapeType::RECTANGLE) {
        m_path.moveTo(from);
        m_path.addRectangleSides(from, dx, dy);
    } else if (m_type == ShapeType::SQUARE) {
        const double side = std::abs(std::max(dx, dy));
        m_path.moveTo(from);
        m_path.addRectangleSides(from, dx < 0 ? -side : side, dy < 0 ? -side : side);
    } else if (m_type == ShapeType::OVAL) {
        m_path.addEllipse(centre, dx / 2, dy / 2);
    } else {
        // The diagonal is the diameter, so the circle passes through both points: a drag of 30 by
        // 40 gives hypot 50 and radius 25.
        const double radius = std::hypot(dx, dy) / 2;
        m_path.addEllipse(centre, radius, radius);
    }
    layer.replace(Mark::of(definitionOnCanvas()));
}

QPointF ShapeTool::constrain(QPointF, QPointF to, bool shiftHeld)
{
    const bool rectangular = ShapeType::isRectangular(m_type);
    if (shiftHeld)
        m_type = rectangular ? ShapeType::SQUARE : ShapeType::CIRCLE;
    else if (m_shiftKeyWasDown)
        m_type = rectangular ? ShapeType::RECTANGLE : ShapeType::OVAL;
    // Remembering Shift lets only its release undo the switch. A tool set to SQUARE through
    // setType stays square while Shift is never pressed.
    m_shiftKeyWasDown = shiftHeld;
    return to;
}

SkretchObjectPtr ShapeTool::makeObject() const
{
    const auto definition = getShapeDefinition();
    return definition ? std::make_shared<ShapeObject>(*definition) : nullptr;
}

std::optional<ShapeDefinition> ShapeTool::getShapeDefinition() const
{
    ShapeDefinition shape = definitionOnCanvas();
    // This shifts the copy's path to the origin; m_path keeps its canvas coordinates, and the
    // place goes into position below.
    const QRectF box = shape.path.moveToOrigin();
    if (box.width() <= MIN_SHAPE_SIZE_FOR_OBJECT || box.height() <= MIN_SHAPE_SIZE_FOR_OBJECT)
        return std::nullopt;

    shape.position = box.topLeft();
    shape.width = box.width();
    shape.height = box.height();
    return shape;
}

ShapeDefinition ShapeTool::definitionOnCanvas() const
{
    return {.type = m_type,
            .strokeColor = strokeColor,
            .fillColor = fillColor,
            .strokeAlpha = strokeAlpha,
            .fillAlpha = fillAlpha,
            .strokeSize = m_strokeWidth,
            .path = m_path};
}

} // namespace mirvala
