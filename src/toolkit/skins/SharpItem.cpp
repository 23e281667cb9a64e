#include "toolkit/skins/SharpItem.h"

#include "toolkit/Stage.h"

#include <QPainter>
#include <QSGImageNode>

namespace mirvala {

SharpItem::SharpItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    polish();
}

QImage SharpItem::picture()
{
    // As Qt paints an item: at its size in whole pixels, scaled to the texture, over the fill colour.
    const QSize shown(qRound(width()), qRound(height()));
    const QSize pixels = textureSize().isEmpty() ? shown : textureSize();
    if (width() <= 0 || height() <= 0 || shown.isEmpty() || pixels.isEmpty())
        return {};
    if (m_picture.size() != pixels) {
        m_picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_picture.fill(fillColor());
        QPainter painter(&m_picture);
        if (antialiasing())
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                                   QPainter::SmoothPixmapTransform);
        painter.scale(qreal(pixels.width()) / shown.width(), qreal(pixels.height()) / shown.height());
        paint(&painter);
    }
    return m_picture;
}

// As the software renderer draws an image node.
bool SharpItem::drawOn(QPainter& painter, const QPointF& at)
{
    const QImage shown = picture();
    if (shown.isNull())
        return true;
    const QSizeF size(qRound(width()), qRound(height()));
    if (shown.size() != size.toSize())
        return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawImage(QRectF(at, size), shown, QRectF(shown.rect()));
    return true;
}

void SharpItem::redraw()
{
    m_picture = {};
    update();
    emit redrawn();
}

QSGNode* SharpItem::paintedPictureNode(QSGNode* oldNode)
{
    // Qt asks hidden items for their nodes too. Screens hold placards, notices and buttons that show only at times,
    // so a hidden item paints once it shows.
    if (!isVisible()) {
        m_paintWhenShown = true;
        return oldNode;
    }
    m_paintWhenShown = false;
    // The node is asked for after every update(), which subclasses call when their look changes.
    m_picture = {};
    const QImage shown = picture();
    if (shown.isNull()) {
        delete oldNode;
        return nullptr;
    }
    auto* node = dynamic_cast<QSGImageNode*>(oldNode);
    if (!node) {
        delete oldNode;
        node = window()->createImageNode();
        node->setOwnsTexture(true);
    }
    node->setTexture(window()->createTextureFromImage(shown));
    node->setRect(QRectF(0, 0, qRound(width()), qRound(height())));
    node->setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
    return node;
}

void SharpItem::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickPaintedItem::itemChange(change, data);
    if (change == ItemSceneChange)
        polish();
    else if (change == ItemVisibleHasChanged && data.boolValue && m_paintWhenShown)
        update();
}

void SharpItem::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    QQuickPaintedItem::geometryChange(geometry, previous);
    if (geometry.size() != previous.size())
        polish();
}

QSize SharpItem::pixelSize() const
{
    qreal factor = window() ? window()->effectiveDevicePixelRatio() : 1;
    for (const QQuickItem* item = this; item; item = item->parentItem())
        factor *= item->scale();
    return (size() * factor).toSize().expandedTo({1, 1});
}

void SharpItem::updatePolish()
{
    // The stage tells of every resize, most of which leave the screen's scale as it was.
    if (auto* stage = qobject_cast<Stage*>(window()); stage && !m_scaleWatch)
        m_scaleWatch = connect(stage, &Stage::screenScaleChanged, this, [this] {
            if (pixelSize() != textureSize())
                polish();
        });

    setTextureSize(pixelSize());
    redraw();
}

} // namespace mirvala
