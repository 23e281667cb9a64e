// Writes drawn objects as the drawing XML that all clients exchange, and reads it. See docs/drawing.md.
#pragma once

#include "drawing/objects/SkretchObject.h"
#include "runtime/Xml.h"

namespace mirvala {

namespace ShapemlConverter {

/// The factors turn canvas pixels into percent. One drawing always gives the same text.
QString to(const SkretchObjects& objects, double fx, double fy);

/// New objects, bottom first. The factors turn percent into canvas pixels. What cannot be understood or placed is
/// left out.
SkretchObjects from(const XmlElement& document, double gx, double gy);

} // namespace ShapemlConverter
} // namespace mirvala
