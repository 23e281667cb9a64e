/*
 * Keeps one video item filling the component, whatever its turn. The picture's size sets only the
 * implicit size, while a change of geometry or of the turn places the item again.
 */
#include "classroom/video/window/VideoUIComponent.h"

#include "streaming/VideoItem.h"

namespace mirvala {

VideoUIComponent::VideoUIComponent(QObject* owner) : m_video(new VideoItem(this))
{
    setParent(owner);
    setObjectName("picture");
    m_video->setSmooth(true);
    connect(m_video, &VideoItem::videoSizeChanged, this, &VideoUIComponent::measure);
    measure();
}

void VideoUIComponent::attachStream(VideoFeed* feed)
{
    m_video->attachFeed(feed);
}

void VideoUIComponent::attachCamera(Camera* camera)
{
    m_video->attachCamera(camera);
}

QSize VideoUIComponent::videoSize() const
{
    return {m_video->videoWidth(), m_video->videoHeight()};
}

void VideoUIComponent::setTurn(int degrees)
{
    m_turn = degrees;
    placeVideo();
}

void VideoUIComponent::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    QQuickItem::geometryChange(geometry, previous);
    placeVideo();
}

void VideoUIComponent::measure()
{
    const QSize natural = videoSize().isEmpty() ? QSize(DEFAULT_WIDTH, DEFAULT_HEIGHT) : videoSize();
    setImplicitSize(natural.width(), natural.height());
}

void VideoUIComponent::placeVideo()
{
    // An item rotates about its centre, so a turned one takes the swapped size around the same
    // centre. At 90 degrees in a component of 300 by 400, it is 400 by 300 at (-50, 50), which
    // covers the component exactly once rotated.
    QRectF area({}, m_turn == 0 ? size() : size().transposed());
    area.moveCenter(boundingRect().center());
    m_video->setPosition(area.topLeft());
    m_video->setSize(area.size());
    m_video->setRotation(m_turn);
}

} // namespace mirvala
