// The paint that a fill bucket pours over a picture.
#pragma once

#include <QImage>

#include <optional>

namespace mirvala {

/// An image, clear but for `color` over the pixels of `source` that are connected to `start` and
/// have exactly its colour; null when they have the fill colour already. With `smoothStrength` the
/// paint bleeds a little beyond them, which covers the fringe of a smoothed outline.
QImage floodFillPaint(const QImage& source, QPoint start, QRgb color, std::optional<int> smoothStrength);

} // namespace mirvala
