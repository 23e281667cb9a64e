/*
 * Fills in missing sides, scales the source into the box and rounds the result to hundredths.
 */
#include "toolkit/UniformScale.h"

#include <cmath>

namespace mirvala {

UniformScale::UniformScale(double srcWidth, double srcHeight, double maxWidth, double maxHeight)
{
    // NaN leaves the default of 320 by 240, even if the box is smaller.
    if (std::isnan(srcWidth) || std::isnan(srcHeight))
        return;
    const QSizeF source(srcWidth > 0 ? srcWidth : 320, srcHeight > 0 ? srcHeight : 240);
    const QSizeF box(maxWidth > 0 ? maxWidth : source.width(), maxHeight > 0 ? maxHeight : source.height());
    const QSizeF fitted = source.scaled(box, Qt::KeepAspectRatio);
    m_size = {std::round(fitted.width() * 100) / 100, std::round(fitted.height() * 100) / 100};
}

} // namespace mirvala
