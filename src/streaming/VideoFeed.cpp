#include "streaming/VideoFeed.h"

namespace mirvala {

QImage VideoFeed::picture()
{
    const std::lock_guard lock(m_mutex);
    if (m_picture.isNull() && !m_frame.isNull()) {
        m_picture = FrameConverter().toImage(m_frame);
        ++m_conversions;
    }
    return m_picture;
}

void VideoFeed::submit(const VideoFrame& frame)
{
    const bool viewed = m_viewers > 0;
    QImage picture;
    if (viewed) {
        picture = m_workerConverter.toImage(frame);
        ++m_conversions;
    }
    bool resized = false;
    {
        const std::lock_guard lock(m_mutex);
        resized = frame.size() != m_frame.size();
        m_frame = frame;
        m_picture = picture;
    }
    // Unseen pictures would wake the application's thread for nothing; a viewer that comes takes the latest.
    if ((viewed || resized) && !m_announcing.exchange(true))
        QMetaObject::invokeMethod(this, &VideoFeed::announce, Qt::QueuedConnection);
}

void VideoFeed::clear()
{
    {
        const std::lock_guard lock(m_mutex);
        m_frame = {};
        m_picture = {};
    }
    announce();
}

void VideoFeed::announce()
{
    m_announcing = false;
    std::unique_lock lock(m_mutex);
    const QSize size = m_frame.size();
    lock.unlock();

    if (std::exchange(m_size, size) != size)
        emit sizeChanged();
    emit pictureChanged();
}

} // namespace mirvala
