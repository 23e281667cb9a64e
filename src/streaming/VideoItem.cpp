#include "streaming/VideoItem.h"

#include "streaming/Camera.h"

#include <QQuickWindow>
#include <QSGImageNode>

namespace mirvala {

VideoItem::VideoItem(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

VideoItem::~VideoItem()
{
    setViewing(false);
    if (m_feed)
        m_feed->disconnect(this);
}

void VideoItem::attachFeed(VideoFeed* feed)
{
    setViewing(false);
    if (m_feed)
        m_feed->disconnect(this);
    m_cameraTap.reset();

    m_feed = feed;
    m_shown = {};
    if (feed) {
        connect(feed, &VideoFeed::pictureChanged, this, &VideoItem::refresh);
        connect(feed, &VideoFeed::sizeChanged, this, &VideoItem::videoSizeChanged);
        connect(feed, &QObject::destroyed, this, [this] { attachFeed(nullptr); });
    }
    setViewing(isVisible() && window());
    update();
    emit videoSizeChanged();
}

void VideoItem::attachCamera(Camera* camera)
{
    // Taken first, so that attaching the same camera again does not switch it off in between.
    Tap tap = camera ? camera->tap([](const Camera::Picture&) {}) : nullptr;
    attachFeed(camera ? &camera->video() : nullptr);
    m_cameraTap = std::move(tap);
}

int VideoItem::videoWidth() const
{
    return m_feed ? m_feed->size().width() : 0;
}

int VideoItem::videoHeight() const
{
    return m_feed ? m_feed->size().height() : 0;
}

void VideoItem::setLetterboxed(bool letterboxed)
{
    if (std::exchange(m_letterboxed, letterboxed) == letterboxed)
        return;
    update();
    emit letterboxedChanged();
}

QImage VideoItem::picture() const
{
    return m_feed ? m_feed->picture() : QImage();
}

void VideoItem::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange)
        setViewing(isVisible() && (change == ItemSceneChange ? data.window : window()));
}

void VideoItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    update();
}

void VideoItem::updatePolish()
{
    if (!m_viewing || !m_feed)
        return;
    // What the item covers in the window's pixels, scaled as its ancestors are; the next picture is made to fit it.
    const QSizeF covered = mapRectToScene(boundingRect()).size() * window()->effectiveDevicePixelRatio();
    m_feed->setShownSize(this, covered.toSize());
    m_shown = m_feed->shownPicture();
}

QSGNode* VideoItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    if (m_shown.isNull() || size().isEmpty()) {
        delete oldNode;
        return nullptr;
    }

    auto* node = oldNode ? static_cast<QSGImageNode*>(oldNode) : window()->createImageNode();
    if (!oldNode || m_uploadedKey != m_shown.cacheKey()) {
        node->setOwnsTexture(true);
        node->setTexture(window()->createTextureFromImage(m_shown));
        node->setSourceRect(m_shown.rect());
        m_uploadedKey = m_shown.cacheKey();
    }

    QRectF target({}, m_letterboxed ? QSizeF(m_shown.size()).scaled(size(), Qt::KeepAspectRatio) : size());
    target.moveCenter(boundingRect().center());
    node->setRect(target);
    node->setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
    return node;
}

void VideoItem::setViewing(bool viewing)
{
    if (std::exchange(m_viewing, viewing) == viewing || !m_feed)
        return;
    if (viewing) {
        m_feed->addViewer();
    } else {
        m_feed->removeViewer();
        m_feed->setShownSize(this, {});
    }
    refresh();
}

void VideoItem::refresh()
{
    if (!m_viewing)
        return;
    polish();
    update();
}

} // namespace mirvala
