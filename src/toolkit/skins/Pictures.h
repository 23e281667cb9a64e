// Draws the pictures of the manifest: glyphs of the icon font, stretchable plates and captions.
#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace mirvala::Pictures {

/// A valid tint replaces the glyph's own colour.
void paint(QPainter& painter, const QString& name, const QRectF& box, const QColor& tint = {});

/// A colour as the tables write it: "#RRGGBB", "#AARRGGBB", a name of Theme or of SVG, or "@" and a name of
/// ColorConfig. The empty text gives an invalid colour.
QColor colorNamed(const QString& name);

} // namespace mirvala::Pictures
