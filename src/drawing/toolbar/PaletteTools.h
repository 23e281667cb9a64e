// One drawing tool of each kind, and what the toolbar's settings do to them.
#pragma once

#include "drawing/tools/BrushTool.h"
#include "drawing/tools/LineTool.h"
#include "drawing/tools/PointerTools.h"
#include "drawing/tools/ShapeTool.h"

namespace mirvala {

struct PaletteTools {
    static constexpr int INITIAL_COLOR = 0xFF0000;
    static constexpr int INITIAL_FILL_COLOR = 0xFFFF00;

    explicit PaletteTools(const FontDescriptor* font);

    void setBrushColor(int color);
    void setBrushSize(double size);
    /// The highlighter and the fill of shapes; the pen stays opaque.
    void setTranslucency(double alpha);
    /// The fill and the outline of shapes, and lines; outlined shapes stay empty inside.
    void setShapeColor(int color);
    void setShapeStrokeWidth(double width);
    void setTextFont(const FontDescriptor* font) { text->textSettings.font = font; }
    void setTextSize(double size) { text->textSettings.textFormat.size = int(size); }
    void setTextColor(int color) { text->textSettings.textFormat.color = color; }

    std::shared_ptr<BrushTool> pen;
    std::shared_ptr<BrushTool> highlighter;
    std::shared_ptr<SelectionTool> selection;
    std::shared_ptr<ShapeTool> rectangle;
    std::shared_ptr<ShapeTool> ellipse;
    std::shared_ptr<ShapeTool> outlinedRectangle;
    std::shared_ptr<ShapeTool> outlinedEllipse;
    std::shared_ptr<LineTool> line;
    std::shared_ptr<TextTool> text;
    std::shared_ptr<DeleteTool> eraser;
};

} // namespace mirvala
