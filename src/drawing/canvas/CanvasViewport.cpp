/*
 * Holds the view within what is drawn while zooming and panning.
 */
#include "drawing/canvas/CanvasViewport.h"

namespace mirvala {

void CanvasViewport::setZoom(double zoom, QSizeF extent)
{
    const QPointF middle = viewableRect().center();
    m_zoom = zoom;
    // With canvas and extent 400 wide, zoom 2 and middle 200, pan becomes 200 - 400 = -200, within
    // -400 to 0.
    setPan(QRectF(QPointF(), m_size).center() - middle * zoom, extent);
}

void CanvasViewport::setPan(QPointF pan, QSizeF extent)
{
    const QSizeF slack = (extent * m_zoom - m_size).expandedTo({0, 0});
    m_pan = {std::clamp(pan.x(), -slack.width(), 0.0), std::clamp(pan.y(), -slack.height(), 0.0)};
}

QTransform CanvasViewport::toItem(QSizeF itemSize) const
{
    if (m_size.isEmpty())
        return QTransform::fromScale(0, 0);
    // Applied to a point in reverse: zoom, then pan, then stretch.
    return QTransform::fromScale(itemSize.width() / m_size.width(), itemSize.height() / m_size.height())
        .translate(m_pan.x(), m_pan.y())
        .scale(m_zoom, m_zoom);
}

} // namespace mirvala
