/*
 * Turns a source that draws at a given size into a scene graph texture. Changes of source, scene,
 * size or screen scale ask for a polish, in which updatePolish() starts a job if the size in
 * pixels differs from m_requestedSize. The result passes through setPicture() to
 * updatePaintNode(), which builds the node.
 */
#include "classroom/documents/RenderedItem.h"

#include "classroom/documents/Background.h"
#include "toolkit/Stage.h"

#include <QSGImageNode>

#include <cmath>

namespace mirvala {
namespace {

constexpr double MAX_PIXELS = 6'000'000;
constexpr double MAX_SIDE = 4096;

} // namespace

RenderedItem::RenderedItem(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void RenderedItem::setSource(Source source)
{
    m_source = std::move(source);
    // Forgetting the size makes the next polish render the new source even if the item's size is
    // unchanged.
    m_requestedSize = {};
    polish();
}

void RenderedItem::setPicture(const QImage& picture)
{
    m_picture = picture;
    m_isPictureNew = true;
    update();
}

void RenderedItem::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange)
        polish();
}

void RenderedItem::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    QQuickItem::geometryChange(geometry, previous);
    if (geometry.size() != previous.size()) {
        polish();
        update();
    }
}

QSize RenderedItem::pixelsOnScreen() const
{
    double factor = window()->effectiveDevicePixelRatio();
    for (const QQuickItem* item = this; item; item = item->parentItem())
        factor *= item->scale();
    // Both limits shrink the picture in proportion: an item of 3000 by 3000 at factor 1 gets
    // sqrt(6000000 / 9000000), about 0.816, and renders at 2449 by 2449.
    factor = std::min({factor, std::sqrt(MAX_PIXELS / (width() * height())), MAX_SIDE / std::max(width(), height())});
    return (size() * factor).toSize().expandedTo({1, 1});
}

void RenderedItem::updatePolish()
{
    if (auto* stage = qobject_cast<Stage*>(window()); stage && !m_scaleWatch)
        m_scaleWatch = connect(stage, &Stage::screenScaleChanged, this, &QQuickItem::polish);
    if (!m_source || m_isRendering || size().isEmpty() || pixelsOnScreen() == m_requestedSize)
        return;

    m_requestedSize = pixelsOnScreen();
    m_isRendering = true;
    const auto finish = [this](const QImage& picture) {
        m_isRendering = false;
        setPicture(picture);
        // Catches up with a size or source that changed during the job; after a failure, an
        // unchanged size starts no retry.
        polish();
    };
    inBackground(
        this, std::bind_front(m_source, m_requestedSize),
        [this, finish](const QImage& picture) {
            finish(picture);
            send(RENDERED);
        },
        [this, finish](const QString& error) {
            finish({});
            send(FAILED, error);
        });
}

QSGNode* RenderedItem::updatePaintNode(QSGNode* previous, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGImageNode*>(previous);
    // A new picture needs a new texture, so the old node goes; after a mere resize the node stays
    // and only its rectangle changes.
    if (std::exchange(m_isPictureNew, false))
        delete std::exchange(node, nullptr);
    if (m_picture.isNull())
        return nullptr;

    if (!node) {
        node = window()->createImageNode();
        node->setTexture(window()->createTextureFromImage(m_picture));
        node->setOwnsTexture(true);
        node->setSourceRect(m_picture.rect());
        node->setFiltering(QSGTexture::Linear);
    }
    node->setRect(boundingRect());
    return node;
}

} // namespace mirvala
