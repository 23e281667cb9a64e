// The pixels that bitmap tools and the fill bucket paint into. They stay local: only objects are shared.
#pragma once

#include "drawing/canvas/CanvasLayer.h"

#include <QImage>

#include <functional>

namespace mirvala {

class BitmapLayer final : public CanvasLayer {
public:
    /// The colour of a pixel that nothing has painted.
    static constexpr QRgb TRANSPARENT_WHITE = 0x00FFFFFF;

    static QImage blankImage(QSize size);

    BitmapLayer(QSize size, QQuickItem* canvas);

    /// Null while nothing has been painted, which on a whiteboard is always.
    const QImage& pixels() const { return m_pixels; }

    /// Replaces all pixels, cutting or padding the image to the layer's size.
    void setPixels(const QImage& pixels);

    /// The pixels at full size, even when none has been painted.
    QImage image() const;

    QRgb pixel(QPoint point) const;

    void resizeBitmap(QSize size);
    void clear() { setPixels({}); }
    void edit(const std::function<void(QPainter&)>& paintOperation);

    void paintContent(QPainter& painter, const QRectF& area) const override;

private:
    bool isEmpty() const override { return m_pixels.isNull(); }

    QSize m_size;
    QImage m_pixels;
};

} // namespace mirvala
