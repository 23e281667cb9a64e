#include "drawing/canvas/CanvasLayer.h"

#include <QPainter>

namespace mirvala {

CanvasLayer::CanvasLayer(const QString& name, QQuickItem* canvas) : SharpItem(canvas)
{
    setObjectName(name);
    setVisible(false);

    // Switched on again while painting. Qt would clear a patch with soft edges too, and leave seams around it.
    setAntialiasing(false);
}

void CanvasLayer::setView(QSizeF size, const QTransform& canvasToItem)
{
    setSize(size);
    m_canvasToItem = canvasToItem;
    invalidateAll();
}

void CanvasLayer::paint(QPainter* painter)
{
    if (!m_canvasToItem.isInvertible())
        return;
    const QRectF patch = painter->hasClipping() ? painter->clipBoundingRect() : boundingRect();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setTransform(m_canvasToItem, true);
    paintContent(*painter, m_canvasToItem.inverted().mapRect(patch));
}

void CanvasLayer::invalidate(const QRectF& area)
{
    setVisible(!isEmpty());
    const QRectF patch = m_canvasToItem.mapRect(area).adjusted(-1, -1, 1, 1) & boundingRect();
    if (!patch.isEmpty())
        update(patch.toAlignedRect());
}

// The rectangle is spelled out: Qt forgets a plain update() when a partial one follows in the same frame.
void CanvasLayer::invalidateAll()
{
    setVisible(!isEmpty());
    update(boundingRect().toAlignedRect());
}

PictureLayer::PictureLayer(const QString& name, QImage picture, QQuickItem* canvas)
    : CanvasLayer(name, canvas), m_picture(std::move(picture))
{
}

void PictureLayer::paintContent(QPainter& painter, const QRectF&) const
{
    painter.drawImage(0, 0, m_picture);
}

} // namespace mirvala
