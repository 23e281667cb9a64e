// The events of the drawing toolbar, and the laser pen's.
#pragma once

#include "drawing/objects/EditableParams.h"
#include "drawing/tools/ITool.h"
#include "runtime/Events.h"

namespace mirvala {

class PaletteButton;

namespace RCToolBarEvent {

/// Carries the active tool, which may be null.
inline constexpr Topic<ToolPtr> ACTIVATE_TOOL{"activate.tool"};
inline constexpr Topic<SettingChange> CHANGE_SETTINGS{"change.settings"};
inline constexpr Topic<> OPEN{"open"};
inline constexpr Topic<> FAST_OPEN{"fast.open"};
inline constexpr Topic<> SAVE_IMAGE{"save.image"};
/// Bubbles. Carries the toggle that says whether the list of shared items is to be shown.
inline constexpr Topic<PaletteButton*> SWITCH{"switch"};
/// Raised by drawing areas. Carries the pointer's position as JSON, in percent of the area.
inline constexpr Topic<QString> LASER_PEN{"laser.pen"};

} // namespace RCToolBarEvent
} // namespace mirvala
