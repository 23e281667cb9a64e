// The size of a canvas, and which part of it zoom and pan bring into view.
#pragma once

#include <QRectF>
#include <QTransform>

namespace mirvala {

class CanvasViewport {
public:
    static constexpr int MAX_WIDTH = 4095;
    static constexpr int MAX_HEIGHT = 4095;
    /// The longest side of the zoomed canvas.
    static constexpr int MAX_BITMAP_DIM = 5500;
    static constexpr int MIN_ZOOM = 1;

    QSize size() const { return m_size; }
    void setSize(QSize size) { m_size = size.boundedTo({MAX_WIDTH, MAX_HEIGHT}).expandedTo({0, 0}); }

    double zoom() const { return m_zoom; }
    int maxZoom() const { return MAX_BITMAP_DIM / std::max({m_size.width(), m_size.height(), 1}); }

    /// Zooms around the middle of the view. `extent` is the size of everything drawn, in canvas pixels.
    void setZoom(double zoom, QSizeF extent);

    /// Where the canvas's corner lies in the view; never right of or below the view's own.
    QPointF pan() const { return m_pan; }
    void setPan(QPointF pan, QSizeF extent);

    /// In canvas pixels.
    QRectF viewableRect() const { return {-m_pan / m_zoom, QSizeF(m_size) / m_zoom}; }

    /// From canvas pixels to an item of the given size, over which the view is stretched.
    QTransform toItem(QSizeF itemSize) const;

private:
    QSize m_size;
    double m_zoom = 1;
    QPointF m_pan;
};

} // namespace mirvala
