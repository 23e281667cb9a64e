// The toolbar's swatches, pickers and lists: their entries, and what a choice does to the tools.
#pragma once

#include "drawing/toolbar/PaletteControls.h"
#include "runtime/Events.h"

namespace mirvala {

/// Every choice changes the tools, for the next mark, and is announced on `events`, for the selected objects.
void wirePaletteSettings(PaletteControls& controls, PaletteTools& tools, Dispatcher& events);

} // namespace mirvala
