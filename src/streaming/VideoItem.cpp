#include "streaming/VideoItem.h"

#include "streaming/Camera.h"

#include <QPixmap>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRendererInterface>

#include <algorithm>

namespace mirvala {

/// The item's node: the picture, and a way back to the item that lasts as long as the node does.
class VideoNode : public QSGNode {
public:
    VideoNode(VideoItem& item, QSGImageNode* image) : item(&item), image(image) { appendChildNode(image); }
    ~VideoNode() override
    {
        if (item && item->m_node == this)
            item->m_node = nullptr;
    }
    Q_DISABLE_COPY_MOVE(VideoNode)

    VideoItem* item;
    QSGImageNode* image;
};

VideoItem::VideoItem(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    followWindow(window());
}

VideoItem::~VideoItem()
{
    setViewing(false);
    if (m_feed)
        m_feed->disconnect(this);
    followWindow(nullptr);
}

void VideoItem::attachFeed(VideoFeed* feed)
{
    setViewing(false);
    if (m_feed)
        m_feed->disconnect(this);
    m_cameraTap.reset();

    m_feed = feed;
    m_shown = {};
    m_coveredAge.invalidate();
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
    m_coveredAge.invalidate();
    if (change == ItemSceneChange)
        followWindow(data.window);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange)
        setViewing(isVisible() && (change == ItemSceneChange ? data.window : window()));
}

void VideoItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    m_coveredAge.invalidate();
    // Grown, it takes the picture again, which is made anew if it was made for a smaller size: a paused video sends
    // none that would.
    if (m_viewing && m_node)
        m_pictureWaiting = true;
    update();
}

void VideoItem::updatePolish()
{
    takePicture();
}

bool VideoItem::takePicture()
{
    if (!m_viewing || !m_feed)
        return false;
    // What the item covers in the window's pixels, scaled as its ancestors are; the next picture is made to fit it.
    // Mapping through every ancestor for each picture cost as much as a tenth of its repaint, so it is done again
    // when the item itself changes, and now and then for a change of an ancestor's scale.
    if (!m_coveredAge.isValid() || m_coveredAge.hasExpired(COVERED_RECHECK_MS)) {
        const QSizeF covered = mapRectToScene(boundingRect()).size() * window()->effectiveDevicePixelRatio();
        m_feed->setShownSize(this, covered.toSize());
        m_coveredAge.start();
    }
    const QImage picture = m_feed->shownPicture();
    return std::exchange(m_shown, picture).cacheKey() != picture.cacheKey();
}

void VideoItem::swapPicture()
{
    if (!std::exchange(m_pictureWaiting, false) || !m_node || !takePicture())
        return;
    if (m_shown.isNull() || size().isEmpty())
        update(); // The node goes, in updatePaintNode().
    else
        fill(*m_node->image);
}

QSGNode* VideoItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    if (m_shown.isNull() || size().isEmpty()) {
        delete oldNode;
        return nullptr;
    }

    auto* node = static_cast<VideoNode*>(oldNode);
    if (!node) {
        node = new VideoNode(*this, window()->createImageNode());
        node->image->setOwnsTexture(!keepsTextures());
        m_uploadedKey = 0;
    }
    m_node = node;
    fill(*node->image);
    return node;
}

void VideoItem::fill(QSGImageNode& node)
{
    if (m_uploadedKey != m_shown.cacheKey()) {
        node.setTexture(node.ownsTexture() ? window()->createTextureFromImage(m_shown) : keptTexture(node));
        node.setSourceRect(m_shown.rect());
        m_uploadedKey = m_shown.cacheKey();
    }
    QRectF target({}, m_letterboxed ? QSizeF(m_shown.size()).scaled(size(), Qt::KeepAspectRatio) : size());
    target.moveCenter(boundingRect().center());
    node.setRect(target);
    node.setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
}

namespace {

/// Whether a pixmap made from a picture over pixels that it does not own draws those very pixels, not a copy.
bool pixmapsDrawTheirPicturesPixels()
{
    static const bool drawing = [] {
        static const uint pixels[4] = {};
        const QImage picture(reinterpret_cast<const uchar*>(pixels), 2, 2, 8, QImage::Format_RGB32);
        return QPixmap::fromImage(picture, Qt::NoFormatConversion).toImage().constBits() == picture.constBits();
    }();
    return drawing;
}

} // namespace

bool VideoItem::keepsTextures() const
{
    return window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software &&
           pixmapsDrawTheirPicturesPixels();
}

QSGTexture* VideoItem::keptTexture(const QSGImageNode& node)
{
    const QImage& picture = m_shown;
    const bool wrapped = picture.format() == QImage::Format_RGB32;
    const auto same = [&](const KeptTexture& kept) {
        return wrapped && kept.pixels == picture.constBits() && kept.size == picture.size() &&
               kept.stride == picture.bytesPerLine();
    };
    if (const auto found = std::find_if(m_textures.begin(), m_textures.end(), same); found != m_textures.end()) {
        std::rotate(found, found + 1, m_textures.end());
        return m_textures.back().texture.get();
    }

    // The oldest goes first, never the one that the node shows now.
    while (m_textures.size() >= KEPT_TEXTURES) {
        const auto idle = std::find_if(m_textures.begin(), m_textures.end(),
                                       [&](const KeptTexture& kept) { return kept.texture.get() != node.texture(); });
        if (idle == m_textures.end())
            break;
        m_textures.erase(idle);
    }
    // A texture over the picture's pixels does not hold them: the worker's pool hands them out again for a later
    // picture once nothing holds them, and the texture then draws that one. The shown picture holds its own.
    const QImage over = wrapped ? QImage(picture.constBits(), picture.width(), picture.height(), picture.bytesPerLine(),
                                         QImage::Format_RGB32)
                                : picture;
    m_textures.push_back({wrapped ? picture.constBits() : nullptr, picture.size(), picture.bytesPerLine(),
                          std::unique_ptr<QSGTexture>(window()->createTextureFromImage(over))});
    return m_textures.back().texture.get();
}

void VideoItem::followWindow(QQuickWindow* window)
{
    disconnect(m_synchronising);
    m_textures.clear();
    // The node belongs to the window that the item leaves, which deletes it in its own time.
    if (m_node)
        std::exchange(m_node, nullptr)->item = nullptr;
    if (window)
        m_synchronising =
            connect(window, &QQuickWindow::beforeSynchronizing, this, &VideoItem::swapPicture, Qt::DirectConnection);
}

void VideoItem::setViewing(bool viewing)
{
    if (std::exchange(m_viewing, viewing) == viewing || !m_feed)
        return;
    m_coveredAge.invalidate();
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
    if (m_node) {
        m_pictureWaiting = true;
        window()->update();
    } else {
        polish();
        update();
    }
}

} // namespace mirvala
