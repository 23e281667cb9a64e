// Shows a player's or a camera's picture in the display tree, on any of Qt Quick's renderers.
#pragma once

#include "streaming/devices/Taps.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>

namespace mirvala {

class Camera;
class VideoFeed;

/// While the item is hidden or in no window, no picture is converted on its behalf.
/// The item's `smooth` property switches smoothing.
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
    void setViewing(bool viewing);
    void refresh();

    QPointer<VideoFeed> m_feed;
    Tap m_cameraTap;
    QImage m_shown;
    qint64 m_uploadedKey = 0;
    bool m_viewing = false;
    bool m_letterboxed = false;
};

} // namespace mirvala
