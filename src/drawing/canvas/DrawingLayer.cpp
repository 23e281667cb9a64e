#include "drawing/canvas/DrawingLayer.h"

namespace mirvala {

DrawingLayer::DrawingLayer(QQuickItem* canvas) : CanvasLayer("drawing_layer", canvas) {}

void DrawingLayer::replace(Mark mark)
{
    if (m_mark)
        invalidateAround(m_mark->bounds());
    const QRectF box = mark.bounds();
    extend(std::move(mark), box);
}

void DrawingLayer::extend(Mark mark, const QRectF& piece)
{
    m_mark = std::move(mark);
    invalidateAround(piece);
}

void DrawingLayer::clear()
{
    m_mark.reset();
    invalidateAll();
}

void DrawingLayer::paintContent(QPainter& painter, const QRectF&) const
{
    if (m_mark)
        m_mark->paint(painter);
}

void DrawingLayer::invalidateAround(const QRectF& box)
{
    const double reach = m_mark->reach();
    invalidate(box.adjusted(-reach, -reach, reach, reach));
}

} // namespace mirvala
