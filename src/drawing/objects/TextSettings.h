// How a text box looks: font, character size and colour, background and border.
#pragma once

#include "drawing/objects/Definitions.h"
#include "drawing/objects/FontCatalog.h"

namespace mirvala {

struct TextFormat {
    int size = 12;
    int color = 0;
};

struct TextSettings {
    /// Never null.
    const FontDescriptor* font;
    TextFormat textFormat = {};
    int backgroundColor = NO_COLOR;
    int borderColor = NO_COLOR;

    bool embeddedFont() const { return font->embedded; }
};

} // namespace mirvala
