#include "drawing/canvas/CanvasLayer.h"

#include <QPainter>

#include <cmath>

namespace mirvala {
namespace {

/// Sixteen million pixels, a little more than two large screens. A document page zoomed far is many times that.
constexpr double MOST_PIXELS = 16'000'000;

} // namespace

CanvasLayer::CanvasLayer(const QString& name, QQuickItem* canvas) : SharpItem(canvas)
{
    setObjectName(name);
    setVisible(false);

    // Switched on again while painting. Qt would clear a patch with soft edges too, and leave seams around it.
    setAntialiasing(false);
}

void CanvasLayer::setView(QSizeF size, const QTransform& canvasToItem)
{
    m_canvasSize = size;
    m_canvasToItem = canvasToItem;
    place();
    invalidateAll();
}

// The software renderer composites the whole of an item that changed, however small the change, so a layer that
// changes with every pointer move covers no more than it shows.
void CanvasLayer::coverOnly(const QRectF& area)
{
    m_covered = area;
    if (place())
        invalidateAll();
}

bool CanvasLayer::place()
{
    const QRectF all(QPointF(), m_canvasSize);
    const QRectF box = m_covered.isEmpty() ? all : QRectF(m_canvasToItem.mapRect(m_covered).toAlignedRect()) & all;
    if (box == QRectF(position(), size()))
        return false;
    setPosition(box.topLeft());
    setSize(box.size());
    return true;
}

void CanvasLayer::paint(QPainter* painter)
{
    if (!m_canvasToItem.isInvertible())
        return;
    const QTransform canvasToLayer = m_canvasToItem * QTransform::fromTranslate(-x(), -y());
    const QRectF patch = painter->hasClipping() ? painter->clipBoundingRect() : boundingRect();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setTransform(canvasToLayer, true);
    paintContent(*painter, canvasToLayer.inverted().mapRect(patch));
}

// Qt asks hidden items for their nodes too, and a painted item's node holds a picture of the whole item. An empty
// layer therefore gets no node. One that holds ink gets its node even while its board or page is out of sight, since
// nothing asks for the node again when that shows; and one that has a node keeps it up to date, so that it shows no
// old strokes when it shows again.
QSGNode* CanvasLayer::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data)
{
    if (!oldNode && isEmpty())
        return nullptr;
    return SharpItem::updatePaintNode(oldNode, data);
}

// The picture of a layer larger than that is stretched to the layer, which blurs ink only at such zooms.
void CanvasLayer::updatePolish()
{
    SharpItem::updatePolish();
    const QSize pixels = textureSize();
    const double area = double(pixels.width()) * pixels.height();
    if (area > MOST_PIXELS)
        setTextureSize((QSizeF(pixels) * std::sqrt(MOST_PIXELS / area)).toSize().expandedTo({1, 1}));
}

void CanvasLayer::invalidate(const QRectF& area)
{
    setVisible(!isEmpty());
    const QRectF patch = m_canvasToItem.mapRect(area).translated(-position()).adjusted(-1, -1, 1, 1) & boundingRect();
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
