// What happens to drawn objects. Each event lists the objects concerned.
#pragma once

#include "drawing/objects/SkretchObject.h"
#include "runtime/Events.h"

namespace mirvala::SkretchObjectEvent {

/// Lists the whole selection, in the order in which it was made.
inline constexpr Topic<SkretchObjects> SELECT{"object.select"};
inline constexpr Topic<SkretchObjects> DESELECT{"object.deselect"};
inline constexpr Topic<SkretchObjects> MOVE{"object.move"};
/// A request, which the canvas carries out.
inline constexpr Topic<SkretchObjects> DELETE{"object.delete"};
inline constexpr Topic<SkretchObjects> ENTER_EDIT{"object.enter.edit"};
inline constexpr Topic<SkretchObjects> EXIT_EDIT{"object.exit.edit"};

} // namespace mirvala::SkretchObjectEvent
