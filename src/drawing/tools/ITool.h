// What the canvas knows of every tool.
#pragma once

#include <memory>

namespace mirvala {

/// Where a tool's work ends up: as drawn objects, or painted into the canvas's bitmap.
enum class LayerType { OBJECT_LAYER, DRAWING_LAYER };

/// How a tool follows the pointer: a press only, from the press to the pointer, or along its track.
enum class ToolRenderType { SINGLE_CLICK, CLICK_DRAG, CONTINUOUS };

/// How marks enter the bitmap: painted over it, or clearing the pixels beneath them.
enum class ToolMode { NORMAL, ERASE };

class ITool {
public:
    virtual ~ITool() = default;

    virtual LayerType layerType() const = 0;
    virtual ToolRenderType renderType() const = 0;
};

/// Shared between the toolbar, which changes the settings, and the canvases that draw with them.
using ToolPtr = std::shared_ptr<ITool>;

} // namespace mirvala
