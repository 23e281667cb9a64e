#include "drawing/tools/BrushTool.h"

#include "drawing/canvas/DrawingLayer.h"
#include "drawing/objects/GeometryObjects.h"

#include <array>

namespace mirvala {

namespace {

// A line of no length paints nothing, so a tap is drawn and sent as a very short one.
constexpr QPointF DOT_LENGTH{0.5, 0};

DrawingPath dotAt(QPointF point)
{
    DrawingPath dot;
    dot.moveTo(point);
    dot.lineTo(point + DOT_LENGTH);
    return dot;
}

/// The area that a diamond sweeps between two points. All such outlines turn the same way, so under
/// the non-zero rule they add up without holes.
DrawingPath diamondSweep(QPointF from, QPointF to, double radius)
{
    const std::array<QPointF, 4> corners{{{radius, 0}, {0, radius}, {-radius, 0}, {0, -radius}}};

    DrawingPath outline;
    for (size_t side = 0; side < corners.size(); ++side) {
        const QPointF first = corners[side];
        const QPointF second = corners[(side + 1) % corners.size()];
        const bool leads = QPointF::dotProduct(first + second, to - from) > 0;
        const QPointF centre = leads ? to : from;
        if (side == 0)
            outline.moveTo(centre + first);
        else
            outline.lineTo(centre + first);
        outline.lineTo(centre + second);
    }
    return outline;
}

} // namespace

BrushTool::BrushTool(double size, int color, double alpha, double blur, QString type, LayerType layerType)
    : BitmapTool(layerType), size(size), color(color), alpha(alpha), blur(blur), type(std::move(type))
{
}

std::shared_ptr<BrushTool> BrushTool::makePen()
{
    return std::make_shared<BrushTool>(2, 0xFF0000, 1, 0, BrushType::ROUND, LayerType::OBJECT_LAYER);
}

void BrushTool::apply(DrawingLayer& layer, QPointF from, QPointF to)
{
    const bool starts = m_path.commands.empty();
    if (!starts && from == to)
        return;

    if (type == BrushType::ROUND) {
        if (starts)
            m_path.moveTo(from);
        if (from != to)
            m_path.lineTo(to);
    } else {
        m_path.append(diamondSweep(from, to, size / 2));
    }

    // The whole stroke is one path, so that a translucent one does not darken where its pieces meet.
    const double radius = size / 2;
    const QRectF piece = QRectF(from, to).normalized().adjusted(-radius, -radius, radius, radius);
    layer.extend(Mark::of(definitionOf(m_path)), piece);
}

SkretchObjectPtr BrushTool::makeObject() const
{
    return std::make_shared<BrushObject>(getBrushDefinition());
}

BrushDefinition BrushTool::getBrushDefinition() const
{
    BrushDefinition definition = definitionOf(m_path);
    definition.position = definition.path.moveToOrigin().topLeft();
    return definition;
}

BrushDefinition BrushTool::definitionOf(DrawingPath path) const
{
    if (path.drawingData.size() == 1)
        path = dotAt(path.drawingData.front());
    return {.type = type, .color = color, .alpha = alpha, .size = size, .blur = blur, .path = std::move(path)};
}

} // namespace mirvala
