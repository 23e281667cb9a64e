// The pointer's look over a canvas, which tells the toolbar's active tool.
#pragma once

#include <QCursor>

#include <optional>

namespace mirvala {

class PaletteControls;

/// Nothing where the system's own cursor serves.
std::optional<QCursor> drawingCursorFor(const PaletteControls& palette);

} // namespace mirvala
