// Shows a player's or a camera's picture in the display tree, on any of Qt Quick's renderers.
#pragma once

#include "streaming/devices/Taps.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QQuickItem>

#include <memory>
#include <vector>

class QSGImageNode;
class QSGTexture;

namespace mirvala {

class Camera;
class VideoFeed;
class VideoNode;

/// While the item is hidden or in no window, no picture is converted on its behalf.
/// The item's `smooth` property switches smoothing.
///
/// A new picture changes nothing but the texture, so once the item has a node it is not marked dirty for one: the
/// window is asked for a frame and the texture is swapped while the scene graph synchronises. While the mouse is
/// over a window, Qt sends a hover event through the whole tree at every frame in which an item is dirty; five
/// cameras would make that sixty times a second.
class VideoItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int videoWidth READ videoWidth NOTIFY videoSizeChanged)
    Q_PROPERTY(int videoHeight READ videoHeight NOTIFY videoSizeChanged)
    Q_PROPERTY(bool letterboxed READ letterboxed WRITE setLetterboxed NOTIFY letterboxedChanged)

public:
    explicit VideoItem(QQuickItem* parent = nullptr);
    ~VideoItem() override;

    /// Shows the `video()` of a stream or a progressive player in place of what was shown; null clears.
    void attachFeed(VideoFeed* feed);

    /// Shows a camera, and keeps it on, in place of what was shown; null clears.
    void attachCamera(Camera* camera);

    /// The picture's own size; 0 without a picture.
    int videoWidth() const;
    int videoHeight() const;

    /// Whether the picture keeps its shape inside the item; by default it is stretched to fill it.
    bool letterboxed() const { return m_letterboxed; }
    void setLetterboxed(bool letterboxed);

    /// The newest picture of what is attached, whether the item is shown or not.
    QImage picture() const;

signals:
    void videoSizeChanged();
    void letterboxedChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) override;

private:
    friend class VideoNode;

    void setViewing(bool viewing);
    void refresh();
    /// Tells the feed what the item covers and takes the picture to show; whether it differs from the one shown.
    bool takePicture();
    /// In the scene graph's synchronisation, before the dirty items are.
    void swapPicture();
    void followWindow(QQuickWindow* window);
    void fill(QSGImageNode& node);
    /// Whether the item keeps its node's textures and draws each picture from its own pixels, which the software
    /// renderer allows; otherwise every picture gets a texture of its own, which the node owns.
    bool keepsTextures() const;
    /// A texture over the shown picture's pixels: the one made for them before, or a new one.
    QSGTexture* keptTexture(const QSGImageNode& node);

    static constexpr qint64 COVERED_RECHECK_MS = 500;
    /// A feed's pictures take turns in a few buffers of its pool: one is shown, one waits, one is being converted.
    static constexpr size_t KEPT_TEXTURES = 4;

    struct KeptTexture {
        /// Null where the texture holds a copy of its picture, which no later picture can match.
        const uchar* pixels;
        QSize size;
        qsizetype stride;
        std::unique_ptr<QSGTexture> texture;
    };

    QPointer<VideoFeed> m_feed;
    Tap m_cameraTap;
    QImage m_shown;
    /// The newest last.
    std::vector<KeptTexture> m_textures;
    qint64 m_uploadedKey = 0;
    /// Since the size the item covers was last told to the feed.
    QElapsedTimer m_coveredAge;
    /// Set by updatePaintNode(), cleared by the node as it goes.
    VideoNode* m_node = nullptr;
    QMetaObject::Connection m_synchronising;
    bool m_pictureWaiting = false;
    bool m_viewing = false;
    bool m_letterboxed = false;
};

} // namespace mirvala
