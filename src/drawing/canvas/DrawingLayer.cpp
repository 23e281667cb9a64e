#include "drawing/canvas/DrawingLayer.h"

namespace mirvala {
namespace {

/// A stroke grows with every move, and the layer by this much at once, so that it is seldom resized.
constexpr double SLACK = 64;

} // namespace

DrawingLayer::DrawingLayer(QQuickItem* canvas) : CanvasLayer("drawing_layer", canvas) {}

void DrawingLayer::replace(Mark mark)
{
    m_mark.reset();
    const QRectF box = mark.bounds();
    extend(std::move(mark), box);
}

void DrawingLayer::extend(Mark mark, const QRectF& piece)
{
    const bool fresh = !m_mark;
    m_mark = std::move(mark);
    const double reach = m_mark->reach();
    const QRectF needed = piece.adjusted(-reach, -reach, reach, reach);
    if (fresh)
        coverOnly(needed);
    else if (!covered().contains(needed))
        coverOnly(covered() | needed.adjusted(-SLACK, -SLACK, SLACK, SLACK));
    invalidate(needed);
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

} // namespace mirvala
