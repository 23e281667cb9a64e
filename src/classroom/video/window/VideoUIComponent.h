// Shows a played stream or the own camera, turned upright where the sender's picture lies on its side.
#pragma once

#include <QQuickItem>

namespace mirvala {

class Camera;
class VideoFeed;
class VideoItem;

/// Its implicit size is the picture's own, or 320 by 240 without one.
class VideoUIComponent : public QQuickItem {
public:
    static constexpr int DEFAULT_WIDTH = 320;
    static constexpr int DEFAULT_HEIGHT = 240;

    explicit VideoUIComponent(QObject* owner);

    // Each replaces what was shown; null clears.
    void attachStream(VideoFeed* feed);
    void attachCamera(Camera* camera);

    VideoItem& video() const { return *m_video; }
    /// 0 by 0 without a picture.
    QSize videoSize() const;

    /// 0, 90 or -90 degrees. The turned picture still fills the component.
    int turn() const { return m_turn; }
    void setTurn(int degrees);

protected:
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;

private:
    void measure();
    void placeVideo();

    VideoItem* m_video;
    int m_turn = 0;
};

} // namespace mirvala
