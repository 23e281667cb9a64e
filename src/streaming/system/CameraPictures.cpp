/*
 * Describes a mapped Qt video frame as a CameraPicture with FFmpeg's pixel format, without copying
 * pixels. JPEG frames pass through still compressed, other frames are looked up in a table of
 * formats, and the result is lent to a callback while the mapping lasts.
 */
#include "streaming/system/CameraPictures.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

#include <algorithm>

namespace mirvala {
namespace {

// Pairs a Qt format with the FFmpeg one that reads the same planes; YV12 also needs two of them
// swapped.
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

CameraPicture pictureOf(const QVideoFrame& source)
{
    CameraPicture picture;
    picture.width = source.width();
    picture.height = source.height();
    // GStreamer decodes a camera's JPEG itself; Qt's other backends hand it on.
    if (source.pixelFormat() == QVideoFrameFormat::Format_Jpeg) {
        picture.jpeg = true;
        // Compressed data has no lines, so its length is given in place of a line size.
        picture.data[0] = source.bits(0);
        picture.bytes = source.mappedBytes(0);
        return picture;
    }

    const PixelFormat* format = std::ranges::find(PIXEL_FORMATS, source.pixelFormat(), &PixelFormat::qt);
    // A format missing from the table leaves a picture with its size but no data.
    if (format == std::end(PIXEL_FORMATS))
        return picture;
    picture.format = format->ffmpeg;
    for (int plane = 0; plane < std::min(source.planeCount(), 4); ++plane) {
        picture.data[plane] = source.bits(plane);
        picture.linesize[plane] = source.bytesPerLine(plane);
    }
    // YV12 stores V before U, while YUV420P expects U first, so planes 1 and 2 change places along
    // with their line sizes.
    if (format->qt == QVideoFrameFormat::Format_YV12) {
        std::swap(picture.data[1], picture.data[2]);
        std::swap(picture.linesize[1], picture.linesize[2]);
    }
    return picture;
}

} // namespace

void useCameraFrame(QVideoFrame source, const std::function<void(const CameraPicture&)>& use)
{
    if (!source.map(QVideoFrame::ReadOnly))
        return use({});
    // The picture points into the mapped frame, so its pointers end with unmap(): the callback
    // must copy what it wants to keep.
    use(pictureOf(source));
    source.unmap();
}

} // namespace mirvala
