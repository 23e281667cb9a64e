/*
 * Keeps a null image while blank and makes a clear one of full size only on demand. Replacing and
 * editing both end in invalidateAll(), which also shows or hides the layer.
 */
#include "drawing/canvas/BitmapLayer.h"

#include <QPainter>

namespace mirvala {

QImage BitmapLayer::blankImage(QSize size)
{
    // Premultiplied, so that all clear pixels are equal, however they became clear.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

BitmapLayer::BitmapLayer(QSize size, QQuickItem* canvas) : CanvasLayer("bitmap_layer", canvas), m_size(size) {}

void BitmapLayer::setPixels(const QImage& pixels)
{
    const bool fits = pixels.isNull() || pixels.size() == m_size;
    m_pixels = fits ? pixels : pixels.copy(QRect(QPoint(), m_size));
    invalidateAll();
}

QImage BitmapLayer::image() const
{
    return m_pixels.isNull() ? blankImage(m_size) : m_pixels;
}

QRgb BitmapLayer::pixel(QPoint point) const
{
    // The stored value is premultiplied: half-opaque red lies there as 0x80800000 and comes out as
    // 0x80FF0000.
    const QRgb color = m_pixels.isNull() ? 0 : qUnpremultiply(m_pixels.pixel(point));
    return qAlpha(color) == 0 ? TRANSPARENT_WHITE : color;
}

void BitmapLayer::resizeBitmap(QSize size)
{
    m_size = size;
    setPixels(m_pixels);
}

void BitmapLayer::edit(const std::function<void(QPainter&)>& paintOperation)
{
    if (m_size.isEmpty())
        return;
    // Gives a blank layer real pixels; history snapshots sharing the old ones are unaffected,
    // since QImage copies on write.
    m_pixels = image();
    QPainter painter(&m_pixels);
    painter.setRenderHint(QPainter::Antialiasing);
    paintOperation(painter);
    invalidateAll();
}

void BitmapLayer::paintContent(QPainter& painter, const QRectF&) const
{
    painter.drawImage(0, 0, m_pixels);
}

} // namespace mirvala
