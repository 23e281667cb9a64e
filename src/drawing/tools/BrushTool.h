// The pen and the highlighter: a mark that grows along the pointer's track.
#pragma once

#include "drawing/objects/Definitions.h"
#include "drawing/tools/BitmapTool.h"

namespace mirvala {

class BrushTool final : public BitmapTool {
public:
    BrushTool(double size, int color, double alpha, double blur, QString type,
              LayerType layerType = LayerType::DRAWING_LAYER);

    /// The thin red pen that toolbars and phones start with.
    static std::shared_ptr<BrushTool> makePen();

    ToolRenderType renderType() const override { return ToolRenderType::CONTINUOUS; }
    void apply(DrawingLayer& layer, QPointF from, QPointF to) override;
    SkretchObjectPtr makeObject() const override;

    BrushDefinition getBrushDefinition() const;

    double size;
    int color;
    double alpha;
    double blur;
    QString type;

private:
    BrushDefinition definitionOf(DrawingPath path) const;
};

} // namespace mirvala
