// The base of the tools that draw a path: a preview during the gesture, an object or bitmap paint after it.
#pragma once

#include "drawing/objects/DrawingPath.h"
#include "drawing/objects/SkretchObject.h"
#include "drawing/tools/ITool.h"

namespace mirvala {

class DrawingLayer;

class BitmapTool : public ITool {
public:
    /// Shapes and lines must be larger than this, so that a stray click leaves nothing behind.
    static constexpr int MIN_SHAPE_SIZE_FOR_OBJECT = 2;

    LayerType layerType() const override { return m_layerType; }

    /// Shows the mark on the layer. A click-drag tool is given the press point and the pointer; a
    /// continuous tool the previous and the present point, which are the same at the press.
    virtual void apply(DrawingLayer& layer, QPointF from, QPointF to) = 0;

    /// Answers the Shift key's state at a pointer move, and returns where the mark is to end.
    virtual QPointF constrain(QPointF /*from*/, QPointF to, bool /*shiftHeld*/) { return to; }

    /// The object for the mark drawn since the last reset; null when the mark is too small.
    virtual SkretchObjectPtr makeObject() const = 0;

    void resetTool() { m_path = {}; }

    ToolMode mode = ToolMode::NORMAL;

protected:
    explicit BitmapTool(LayerType layerType) : m_layerType(layerType) {}

    /// In canvas pixels.
    DrawingPath m_path;

private:
    LayerType m_layerType;
};

} // namespace mirvala
