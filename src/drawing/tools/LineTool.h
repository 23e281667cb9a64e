// Draws a straight line, solid, dashed or dotted, from the press point to the pointer.
#pragma once

#include "drawing/objects/Definitions.h"
#include "drawing/tools/BitmapTool.h"

namespace mirvala {

class LineTool final : public BitmapTool {
public:
    explicit LineTool(const QString& type = {}, LayerType layerType = LayerType::DRAWING_LAYER);

    ToolRenderType renderType() const override { return ToolRenderType::CLICK_DRAG; }
    void apply(DrawingLayer& layer, QPointF from, QPointF to) override;

    /// Shift snaps the line to the horizontal, the vertical or a diagonal.
    QPointF constrain(QPointF from, QPointF to, bool shiftHeld) override;

    SkretchObjectPtr makeObject() const override;
    std::optional<LineDefinition> getLineDefinition() const;

    /// An unknown type gives a solid line.
    const QString& type() const { return m_type; }
    void setType(const QString& type);

    /// Takes only widths above 0.
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);

    int color = 0;
    double alpha = 1;

private:
    void addDashes(QPointF start, QPointF end);
    void addDots(QPointF start, QPointF end);
    LineDefinition definitionOnCanvas() const;

    QString m_type;
    double m_lineWidth = 4;
};

} // namespace mirvala
