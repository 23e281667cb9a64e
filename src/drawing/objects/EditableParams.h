// The properties of drawn objects that the toolbar can change.
#pragma once

#include "drawing/objects/FontCatalog.h"

#include <variant>

namespace mirvala {

enum class EditableParams {
    FONT,
    TEXT_SIZE,
    FILL_TEXT_COLOR,
    TEXT_COLOR,
    FILL_ALPHA,
    STROKE_COLOR,
    STROKE_ALPHA,
    STROKE_SIZE,
};

/// A font for FONT; a number (colour, size or alpha) for every other property.
using SettingValue = std::variant<double, const FontDescriptor*>;

struct SettingChange {
    EditableParams key;
    SettingValue value;

    double number() const { return std::get<double>(value); }
    int whole() const { return int(number()); }

    bool operator==(const SettingChange&) const = default;
};

} // namespace mirvala
