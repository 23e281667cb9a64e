// An uncompressed picture that threads can share, and the conversions between its forms.
#pragma once

#include <QImage>

#include <memory>

struct AVBufferPool;
struct AVFrame;
struct SwsContext;

namespace mirvala {

class VideoFrame {
public:
    VideoFrame() = default;

    /// Takes ownership of `frame`.
    explicit VideoFrame(AVFrame* frame);

    static VideoFrame fromImage(const QImage& image);

    bool isNull() const { return !m_frame; }
    QSize size() const;
    const AVFrame* pixels() const { return m_frame.get(); }

    /// A planar YUV 4:2:0 frame turned clockwise by a multiple of 90 degrees, after mirroring it left to right if
    /// asked.
    VideoFrame turned(int degrees, bool mirrored = false) const;

private:
    std::shared_ptr<const AVFrame> m_frame;
};

/// The size at which a picture of pixels `pixelAspect` times as wide as high shows undistorted in square ones: it
/// grows in one direction and never shrinks. Its own size where the aspect is unknown or absurd, or the result too big.
QSize squarePixelSize(QSize size, double pixelAspect);

/// Converts frames and keeps its tables between frames of one shape. Not thread-safe.
class FrameConverter {
public:
    FrameConverter() = default;
    ~FrameConverter();
    Q_DISABLE_COPY_MOVE(FrameConverter)

    /// RGB at `size`, by default the frame's own.
    QImage toImage(const VideoFrame& frame, QSize size = {});

    /// Planar YUV 4:2:0 of exactly `size`: the middle of the picture is kept, nothing is stretched.
    VideoFrame fit(const VideoFrame& frame, QSize size);

    /// Planar YUV 4:2:0 of exactly `size`, all of the picture stretched or squeezed into it.
    VideoFrame stretch(const VideoFrame& frame, QSize size);

private:
    bool convert(const AVFrame& source, QSize size, int format, uint8_t* const planes[], const int strides[],
                 int flags);
    bool convert(QSize from, int fromFormat, const uint8_t* const fromPlanes[], const int fromStrides[], QSize size,
                 int format, uint8_t* const planes[], const int strides[], int flags);
    /// An empty RGB frame of `size`, its pixels from the pool of that size; null if there is no memory.
    AVFrame* rgbFrame(QSize size);

    SwsContext* m_context = nullptr;
    /// The brightness plane averaged to half its size, for pictures shown at three eighths to a half of theirs.
    AVFrame* m_brightness = nullptr;
    /// A camera's pictures come dozens of times a second, each of the size of the last: their pixels are reused
    /// rather than allocated and freed, the freeing on whichever thread dropped the picture.
    AVBufferPool* m_pool = nullptr;
    QSize m_poolSize;
    int m_poolStride = 0;
};

} // namespace mirvala
