#include "streaming/devices/CameraFrames.h"

#include "streaming/codec/Ffmpeg.h"

extern "C" {
#include <libavutil/imgutils.h>
}

namespace mirvala {
namespace {

struct PixelFormat {
    QVideoFrameFormat::PixelFormat qt;
    AVPixelFormat ffmpeg;
};

// QVideoFrame::toImage() is avoided: it would set up a graphics context on the worker, and go through RGB.
constexpr PixelFormat PIXEL_FORMATS[] = {
    {QVideoFrameFormat::Format_YUYV, AV_PIX_FMT_YUYV422},    {QVideoFrameFormat::Format_UYVY, AV_PIX_FMT_UYVY422},
    {QVideoFrameFormat::Format_NV12, AV_PIX_FMT_NV12},       {QVideoFrameFormat::Format_NV21, AV_PIX_FMT_NV21},
    {QVideoFrameFormat::Format_YUV420P, AV_PIX_FMT_YUV420P}, {QVideoFrameFormat::Format_YV12, AV_PIX_FMT_YUV420P},
    {QVideoFrameFormat::Format_YUV422P, AV_PIX_FMT_YUV422P}, {QVideoFrameFormat::Format_P010, AV_PIX_FMT_P010},
    {QVideoFrameFormat::Format_Y8, AV_PIX_FMT_GRAY8},        {QVideoFrameFormat::Format_Y16, AV_PIX_FMT_GRAY16},
    {QVideoFrameFormat::Format_XRGB8888, AV_PIX_FMT_0RGB},   {QVideoFrameFormat::Format_ARGB8888, AV_PIX_FMT_ARGB},
    {QVideoFrameFormat::Format_XBGR8888, AV_PIX_FMT_0BGR},   {QVideoFrameFormat::Format_ABGR8888, AV_PIX_FMT_ABGR},
    {QVideoFrameFormat::Format_RGBX8888, AV_PIX_FMT_RGB0},   {QVideoFrameFormat::Format_RGBA8888, AV_PIX_FMT_RGBA},
    {QVideoFrameFormat::Format_BGRX8888, AV_PIX_FMT_BGR0},   {QVideoFrameFormat::Format_BGRA8888, AV_PIX_FMT_BGRA},
};

VideoFrame copyMapped(QVideoFrame& source)
{
    // GStreamer decodes a camera's JPEG itself; Qt's other backends hand it on.
    if (source.pixelFormat() == QVideoFrameFormat::Format_Jpeg)
        return VideoFrame::fromImage(QImage::fromData(source.bits(0), source.mappedBytes(0), "JPEG"));

    const PixelFormat* format = std::ranges::find(PIXEL_FORMATS, source.pixelFormat(), &PixelFormat::qt);
    if (format == std::end(PIXEL_FORMATS))
        return {};

    const ffmpeg::Owned<AVFrame> borrowed(av_frame_alloc());
    borrowed->width = source.width();
    borrowed->height = source.height();
    borrowed->format = format->ffmpeg;
    for (int plane = 0; plane < av_pix_fmt_count_planes(format->ffmpeg); ++plane) {
        // FFmpeg aborts on a row that is too short.
        if (source.bytesPerLine(plane) < av_image_get_linesize(format->ffmpeg, source.width(), plane))
            return {};
        borrowed->data[plane] = source.bits(plane);
        borrowed->linesize[plane] = source.bytesPerLine(plane);
    }
    if (format->qt == QVideoFrameFormat::Format_YV12) {
        std::swap(borrowed->data[1], borrowed->data[2]);
        std::swap(borrowed->linesize[1], borrowed->linesize[2]);
    }
    return VideoFrame(av_frame_clone(borrowed.get())); // Cloning copies pixels that the frame does not own.
}

} // namespace

VideoFrame copyCameraFrame(QVideoFrame source)
{
    if (!source.map(QVideoFrame::ReadOnly))
        return {};
    const VideoFrame copy = copyMapped(source);
    source.unmap();
    return copy;
}

} // namespace mirvala
