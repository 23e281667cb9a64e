/*
 * Keeps the latest frame of a worker and turns it into images at the size its viewers need.
 * submit() converts on the worker while there are viewers, stores the result under the lock and
 * queues one announcement; picture() and shownPicture() convert on demand what the worker didn't.
 * The frame is kept beside its images for that purpose. Signals are emitted by announce() once the
 * lock is released.
 */
#include "streaming/VideoFeed.h"

#include <algorithm>

namespace mirvala {

QImage VideoFeed::picture()
{
    const std::lock_guard lock(m_mutex);
    // The result is stored, so further calls for the same frame convert nothing.
    if (m_fullPicture.isNull() && !m_frame.isNull()) {
        m_fullPicture = FrameConverter().toImage(m_frame);
        ++m_conversions;
    }
    return m_fullPicture;
}

QImage VideoFeed::shownPicture()
{
    {
        const std::lock_guard lock(m_mutex);
        const QSize size = conversionSize(m_frame.size());
        // A larger picture than needed will do, as after a big viewer has left; a smaller one
        // would look coarse.
        if (!m_picture.isNull() && m_picture.width() >= size.width() && m_picture.height() >= size.height())
            return m_picture;
        // The latest picture came while nobody viewed it, or was made before a larger viewer came: made again here
        // at the viewers' size, as the worker makes the next, not whole and then shrunk when drawn.
        if (!m_frame.isNull() && size != m_frame.size()) {
            m_picture = m_shownConverter.toImage(m_frame, size);
            ++m_conversions;
            return m_picture;
        }
    }
    // Outside the block above because picture() takes the same lock, which can't be taken twice by
    // one thread.
    return picture();
}

// The pointer serves as a key and is not followed.
void VideoFeed::setShownSize(const void* viewer, QSize pixels)
{
    const std::lock_guard lock(m_mutex);
    const auto found = std::find_if(m_shownSizes.begin(), m_shownSizes.end(),
                                    [viewer](const auto& entry) { return entry.first == viewer; });
    if (pixels.isEmpty()) {
        if (found != m_shownSizes.end())
            m_shownSizes.erase(found);
    } else if (found != m_shownSizes.end()) {
        found->second = pixels;
    } else {
        m_shownSizes.emplace_back(viewer, pixels);
    }
}

// A frame of 1920 x 1080 for a viewer of 320 x 240 is converted at 426 x 240: the shape is kept
// and the viewer covered. Once either side reaches the frame's own, the frame's size is used.
QSize VideoFeed::conversionSize(QSize own) const
{
    if (m_shownSizes.empty() || own.isEmpty())
        return own;
    QSize covered;
    for (const auto& [viewer, pixels] : m_shownSizes)
        covered = covered.expandedTo(own.scaled(pixels, Qt::KeepAspectRatioByExpanding));
    return covered.width() >= own.width() || covered.height() >= own.height() ? own : covered.expandedTo({1, 1});
}

void VideoFeed::submit(const VideoFrame& frame)
{
    const bool viewed = m_viewers > 0;
    QImage picture;
    if (viewed) {
        QSize size;
        {
            const std::lock_guard lock(m_mutex);
            size = conversionSize(frame.size());
        }
        // Done without the lock, so a slow conversion doesn't hold up a thread that asks for a
        // picture. If a viewer grows meanwhile, shownPicture() notices that the result is too
        // small.
        picture = m_workerConverter.toImage(frame, size);
        ++m_conversions;
    }
    bool resized = false;
    {
        const std::lock_guard lock(m_mutex);
        // Has to be compared before the old frame is replaced.
        resized = frame.size() != m_frame.size();
        m_frame = frame;
        m_picture = picture;
        // Left null for a reduced or unviewed picture, which tells picture() to convert the frame
        // itself.
        m_fullPicture = picture.size() == frame.size() ? picture : QImage();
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
        m_fullPicture = {};
    }
    // Runs at once on the caller's thread and sets the size that size() reads without the lock.
    // The lock above is released first, since announce() takes it again.
    announce();
}

void VideoFeed::announce()
{
    // Cleared before the frame is looked at, so a picture submitted from here on queues its own
    // announcement.
    m_announcing = false;
    std::unique_lock lock(m_mutex);
    const QSize size = m_frame.size();
    // A slot may call picture() straight away, which would wait forever for a lock still held
    // here.
    lock.unlock();

    if (std::exchange(m_size, size) != size)
        emit sizeChanged();
    emit pictureChanged();
}

} // namespace mirvala
