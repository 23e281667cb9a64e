// Draws the pictures of the manifest: glyphs of the icon font, stretchable plates and captions.
#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>

#include <functional>

class QPainter;

namespace mirvala::Pictures {

/// Changes every colour of a picture, as a skin's chrome colour does.
using Recolor = std::function<QColor(const QColor&)>;

/// A valid tint replaces the glyph's own colour.
void paint(QPainter& painter, const QString& name, const QRectF& box, const QColor& tint = {},
           const Recolor& recolor = {});

/// A caption in the font that its picture's height gives, smaller by up to a quarter where that lets it fit the
/// room, and cut only where even that is too wide.
struct Caption {
    QFont font;
    QString text;
};
Caption fitCaption(const QString& text, int pixelSize, qreal room);

/// Adds the icon font to the fonts that texts are drawn in, if the first glyph has not already done so.
void addIconFont();

/// A colour as the tables write it: "#RRGGBB", "#AARRGGBB", a name of Theme or of SVG, or "@" and a name of
/// ColorConfig. The empty text gives an invalid colour.
QColor colorNamed(const QString& name);

} // namespace mirvala::Pictures
