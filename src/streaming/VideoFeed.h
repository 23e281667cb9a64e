// The latest picture of a camera or a player, handed from a worker to whatever shows it.
#pragma once

#include "streaming/codec/VideoFrame.h"

#include <QObject>

#include <atomic>
#include <mutex>
#include <vector>

namespace mirvala {

class VideoFeed : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// 0 x 0 before the first picture.
    QSize size() const { return m_size; }

    /// At the picture's own size; null before the first picture. Converts here and now unless the worker already
    /// had it converted at that size.
    QImage picture();
    /// For drawing: the worker's conversion at the size the viewers asked for. A picture that came while nobody viewed
    /// it, or that is smaller than a viewer that came since needs, is converted here and now at that size, or whole by
    /// picture() when they fill its own size or more.
    QImage shownPicture();

    /// While at least one viewer is counted, the worker converts each picture for display.
    void addViewer() { ++m_viewers; }
    void removeViewer() { --m_viewers; }
    /// The pixels that a viewer fills on the screen; an empty size forgets the viewer. The worker converts each
    /// picture at the smallest size that covers every viewer's, keeping its shape and never above its own size, so
    /// small cells cost little.
    void setShownSize(const void* viewer, QSize pixels);

    /// How many pictures were converted for display so far.
    qint64 conversions() const { return m_conversions; }

    /// Called by the one worker that produces the pictures.
    void submit(const VideoFrame& frame);

    void clear();

signals:
    /// Pictures that follow each other faster than the application's thread runs are announced once. Without a
    /// viewer, only a picture of another size is.
    void pictureChanged();
    void sizeChanged();

private:
    void announce();
    /// Under the lock.
    QSize conversionSize(QSize own) const;

    FrameConverter m_workerConverter;
    FrameConverter m_shownConverter; ///< Under the lock.
    std::atomic_int m_viewers = 0;
    std::atomic<qint64> m_conversions = 0;
    std::atomic_bool m_announcing = false;
    QSize m_size{0, 0};

    std::mutex m_mutex;
    VideoFrame m_frame;
    QImage m_picture;
    QImage m_fullPicture;
    std::vector<std::pair<const void*, QSize>> m_shownSizes;
};

} // namespace mirvala
