// A box blur for pictures, since the software renderer has no effects of its own.
#pragma once

class QImage;

namespace mirvala {

/// The value is the number of passes.
enum class BlurQuality { Medium = 2, High = 3 };

/// Blurs a premultiplied ARGB image in place with a box `size` pixels wide and high.
void blurImage(QImage& image, double size, BlurQuality quality);

} // namespace mirvala
