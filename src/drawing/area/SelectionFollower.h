// Makes the toolbar show the colours and the font of what is selected on a canvas.
#pragma once

#include "drawing/objects/SkretchObject.h"

namespace mirvala {

class RCPalette;
class SkretchCanvas;

/// `first` is the object that was selected first.
void followSelection(RCPalette& palette, SkretchCanvas& canvas, const SkretchObject& first);

} // namespace mirvala
