// Draws rectangles, squares, ovals and circles between the press point and the pointer.
#pragma once

#include "drawing/objects/Definitions.h"
#include "drawing/tools/BitmapTool.h"

namespace mirvala {

class ShapeTool final : public BitmapTool {
public:
    explicit ShapeTool(const QString& type = {}, LayerType layerType = LayerType::DRAWING_LAYER);

    ToolRenderType renderType() const override { return ToolRenderType::CLICK_DRAG; }
    void apply(DrawingLayer& layer, QPointF from, QPointF to) override;

    /// Shift makes circles of ovals and squares of rectangles, until the next move without it.
    QPointF constrain(QPointF from, QPointF to, bool shiftHeld) override;

    SkretchObjectPtr makeObject() const override;
    std::optional<ShapeDefinition> getShapeDefinition() const;

    /// An unknown type gives a rectangle.
    const QString& type() const { return m_type; }
    void setType(const QString& type);

    /// Takes only widths above 0, and -1.
    double strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(double width);

    int strokeColor = 0;
    int fillColor = 0xFFFFFF;
    double strokeAlpha = 1;
    double fillAlpha = 1;

private:
    ShapeDefinition definitionOnCanvas() const;

    QString m_type;
    double m_strokeWidth = 1;
    bool m_shiftKeyWasDown = false;
};

} // namespace mirvala
