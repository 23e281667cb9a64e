/*
 * Turns a picture lent by a camera into a frame that owns its pixels: JPEG bytes are decoded
 * through QImage, raw planes are wrapped in a temporary AVFrame and cloned.
 */
#include "streaming/devices/CameraFrames.h"

#include "streaming/codec/Ffmpeg.h"

extern "C" {
#include <libavutil/imgutils.h>
}

namespace mirvala {

VideoFrame copyCameraPicture(const CameraPicture& source)
{
    if (source.jpeg)
        return VideoFrame::fromImage(QImage::fromData(source.data[0], int(source.bytes), "JPEG"));
    if (source.format < 0)
        return {};

    const auto format = AVPixelFormat(source.format);
    // It holds no buffer references, so freeing it leaves the camera's planes alone.
    const ffmpeg::Owned<AVFrame> borrowed(av_frame_alloc());
    borrowed->width = source.width;
    borrowed->height = source.height;
    borrowed->format = format;
    // A negative line size, as in a bottom-up picture, fails the check too and gives a null frame.
    for (int plane = 0; plane < av_pix_fmt_count_planes(format); ++plane) {
        // FFmpeg aborts on a row that is too short.
        if (plane >= 4 || !source.data[plane] ||
            source.linesize[plane] < av_image_get_linesize(format, source.width, plane))
            return {};
        borrowed->data[plane] = const_cast<uint8_t*>(source.data[plane]);
        borrowed->linesize[plane] = source.linesize[plane];
    }
    return VideoFrame(av_frame_clone(borrowed.get())); // Cloning copies pixels that the frame does not own.
}

} // namespace mirvala
