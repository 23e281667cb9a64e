/*
 * Holds pictures as shared, reference-counted FFmpeg frames and turns, crops, scales and recolours
 * them. VideoFrame passes its pixels on without copying, so operations write to a new frame, or
 * return the same one where nothing needs to change. FrameConverter sends its work through one
 * cached scaler context; toImage may first halve the brightness plane, and draws its output
 * buffers from a pool. Failure at any step gives a null frame or image, which callers must check
 * for. The scaler context, brightness plane and pool are reused from call to call, so calls on one
 * converter must not overlap.
 */
#include "streaming/codec/VideoFrame.h"

#include "streaming/codec/Ffmpeg.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/imgutils.h>
#include <libavutil/macros.h>
#include <libswscale/swscale.h>
}

namespace mirvala {
namespace {

// An alignment of 0 lets FFmpeg choose, so rows may be longer than the picture is wide: step
// through them by linesize, not width. The pixels are not initialised.
ffmpeg::Owned<AVFrame> allocate(QSize size, AVPixelFormat format)
{
    ffmpeg::Owned<AVFrame> frame(av_frame_alloc());
    frame->width = size.width();
    frame->height = size.height();
    frame->format = format;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return nullptr;
    return frame;
}

/// Every target sample comes from one source sample whose place is linear in the target's: each step along a target row
/// moves by one fixed step in the source, so a row is a strided copy. Blocks keep a turn's column reads in the cache.
void turnPlane(const AVFrame& source, AVFrame& target, int plane, int quarterTurns, bool mirrored)
{
    // Colour planes have half the size, rounded up: a picture 5 wide has 3 colour samples in a
    // row.
    const int shift = plane == 0 ? 0 : 1;
    const int width = AV_CEIL_RSHIFT(target.width, shift);
    const int height = AV_CEIL_RSHIFT(target.height, shift);
    const int sourceWidth = AV_CEIL_RSHIFT(source.width, shift);
    const ptrdiff_t stride = source.linesize[plane];
    // Gives the offset in the source plane of the sample that belongs at x, y in the target; u is
    // its column and v its row. Mirroring flips the source column, so it takes effect before the
    // turn.
    const auto from = [&](ptrdiff_t x, ptrdiff_t y) {
        const ptrdiff_t u = quarterTurns == 0   ? x
                            : quarterTurns == 1 ? y
                            : quarterTurns == 2 ? width - 1 - x
                                                : height - 1 - y;
        const ptrdiff_t v = quarterTurns == 0   ? y
                            : quarterTurns == 1 ? width - 1 - x
                            : quarterTurns == 2 ? height - 1 - y
                                                : x;
        return v * stride + (mirrored ? sourceWidth - 1 - u : u);
    };
    // A 4 x 2 plane with a stride of 64, turned once, has its origin at 64 (the bottom left
    // sample), stepX -64 and stepY 1. Steps can be negative, hence the signed types.
    const ptrdiff_t origin = from(0, 0);
    const ptrdiff_t stepX = from(1, 0) - origin;
    const ptrdiff_t stepY = from(0, 1) - origin;

    constexpr int BLOCK = 32;
    for (int top = 0; top < height; top += BLOCK) {
        const int bottom = std::min(top + BLOCK, height);
        for (int left = 0; left < width; left += BLOCK) {
            const int right = std::min(left + BLOCK, width);
            for (int y = top; y < bottom; ++y) {
                const uint8_t* in = source.data[plane] + origin + y * stepY;
                uint8_t* out = target.data[plane] + ptrdiff_t(y) * target.linesize[plane];
                for (int x = left; x < right; ++x)
                    out[x] = in[x * stepX];
            }
        }
    }
}

/// Whether a 4:2:0 picture shown at `size` converts quicker from its brightness averaged 2 x 2, beside its colour
/// planes as they are (4:4:4 at half the size: no colour detail is lost). It does where the picture is shrunk to
/// between three eighths and a half of its width and the averaging is vectorised; below that the scaler is quicker
/// from the whole picture.
bool shrinksBrightnessFirst(const AVFrame& source, QSize size)
{
#if !defined(__SSE2__)
    return false;
#endif
    // Even sides make the colour planes exactly half the size, so they line up with the halved
    // brightness. A source 1280 wide qualifies for widths from 480 to 640, if the height is at
    // least halved too.
    return source.format == AV_PIX_FMT_YUV420P && source.width % 2 == 0 && source.height % 2 == 0 &&
           size.width() * 2 <= source.width && size.height() * 2 <= source.height &&
           size.width() * 8 >= source.width * 3;
}

/// Averages each 2 x 2 block of `source` into one sample of `target`, rounded to nearest; `width` and `height` are the
/// target's.
void halvePlane(const uint8_t* source, int sourceStride, uint8_t* target, int targetStride, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        const uint8_t* upper = source + ptrdiff_t(2 * y) * sourceStride;
        const uint8_t* lower = upper + sourceStride;
        uint8_t* out = target + ptrdiff_t(y) * targetStride;
        int x = 0;
#if defined(__SSE2__)
        const __m128i evens = _mm_set1_epi16(0x00ff);
        const __m128i half = _mm_set1_epi16(2);
        // Takes 32 samples, 16 from each row, and gives 8 averages. The mask picks the even bytes
        // and the shift the odd ones, as 16-bit numbers; four bytes and the rounding add up to at
        // most 1022, so nothing overflows.
        const auto sums = [&](int from) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + from));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + from));
            const __m128i pairs = _mm_add_epi16(_mm_add_epi16(_mm_and_si128(a, evens), _mm_srli_epi16(a, 8)),
                                                _mm_add_epi16(_mm_and_si128(b, evens), _mm_srli_epi16(b, 8)));
            return _mm_srli_epi16(_mm_add_epi16(pairs, half), 2);
        };
        // Each round reads 32 samples from both rows and writes 16. The condition keeps reads and
        // writes within the row.
        for (; x + 16 <= width; x += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(sums(2 * x), sums(2 * x + 16)));
#endif
        // Finishes what is left of the row, or all of it without SSE2. The rounding must match the
        // vector code, or a seam would show: 10, 11, 12 and 13 give 48 >> 2 = 12 in both.
        for (; x < width; ++x)
            out[x] = uint8_t((upper[2 * x] + upper[2 * x + 1] + lower[2 * x] + lower[2 * x + 1] + 2) >> 2);
    }
}

} // namespace

QSize squarePixelSize(QSize size, double pixelAspect)
{
    constexpr double MOST_ASPECT = 8;
    constexpr qint64 MOST_PIXELS = qint64(8192) * 8192;
    // The comparison is negated so that NaN, which fails every comparison, also returns the size
    // unchanged. An aspect within one percent of 1 counts as square.
    if (!(pixelAspect >= 1 / MOST_ASPECT && pixelAspect <= MOST_ASPECT) || std::abs(pixelAspect - 1) < 0.01)
        return size;
    // 720 x 576 at an aspect of 16/15 becomes 768 x 576; at 0.5 it becomes 720 x 1152.
    const QSize square = pixelAspect > 1 ? QSize(int(std::lround(size.width() * pixelAspect)), size.height())
                                         : QSize(size.width(), int(std::lround(size.height() / pixelAspect)));
    return qint64(square.width()) * square.height() > MOST_PIXELS ? size : square;
}

VideoFrame::VideoFrame(AVFrame* frame) : m_frame(ffmpeg::Owned<AVFrame>(frame)) {}

VideoFrame VideoFrame::fromImage(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    auto frame = allocate(rgb.size(), AV_PIX_FMT_RGB32);
    if (!frame)
        return {};
    // Copied row by row because the two strides may differ; only width * 4 bytes of each row are
    // picture.
    av_image_copy_plane(frame->data[0], frame->linesize[0], rgb.constBits(), int(rgb.bytesPerLine()), rgb.width() * 4,
                        rgb.height());
    return VideoFrame(frame.release());
}

QSize VideoFrame::size() const
{
    return m_frame ? QSize(m_frame->width, m_frame->height) : QSize(0, 0);
}

VideoFrame VideoFrame::turned(int degrees, bool mirrored) const
{
    // Brings any multiple of 90, negative ones too, into 0 to 3: -90 gives -1, then 3, and 450
    // gives 5, then 1.
    const int quarterTurns = (degrees / 90 % 4 + 4) % 4;
    if ((quarterTurns == 0 && !mirrored) || isNull())
        return *this;

    auto target = allocate(quarterTurns % 2 == 0 ? size() : size().transposed(), AV_PIX_FMT_YUV420P);
    if (!target)
        return {};
    for (int plane = 0; plane < 3; ++plane)
        turnPlane(*m_frame, *target, plane, quarterTurns, mirrored);
    return VideoFrame(target.release());
}

FrameConverter::~FrameConverter()
{
    sws_freeContext(m_context);
    av_frame_free(&m_brightness);
    // Freed once the last picture taken from it goes.
    av_buffer_pool_uninit(&m_pool);
}

// A new size replaces the pool. Pictures still in use keep their buffers from the old one, which
// lasts until they are gone.
AVFrame* FrameConverter::rgbFrame(QSize size)
{
    if (size != m_poolSize) {
        av_buffer_pool_uninit(&m_pool);
        // The scaler writes whole vectors, so the rows need FFmpeg's alignment and padding.
        m_poolStride = FFALIGN(size.width() * 4, 64);
        // Leaves spare room below and behind the picture: 100 x 50 gets a stride of 448 and 448 *
        // 64 + 64 = 28736 bytes.
        m_pool = av_buffer_pool_init(size_t(m_poolStride) * size_t(FFALIGN(size.height(), 32)) + 64, nullptr);
        m_poolSize = size;
    }
    ffmpeg::Owned<AVFrame> frame(av_frame_alloc());
    // The frame holds the only reference to its buffer, so freeing the frame hands the pixels back
    // to the pool.
    if (!frame || !m_pool || !(frame->buf[0] = av_buffer_pool_get(m_pool)))
        return nullptr;
    frame->width = size.width();
    frame->height = size.height();
    frame->format = AV_PIX_FMT_RGB32;
    frame->data[0] = frame->buf[0]->data;
    frame->linesize[0] = m_poolStride;
    return frame.release();
}

QImage FrameConverter::toImage(const VideoFrame& frame, QSize size)
{
    if (frame.isNull())
        return {};
    if (size.isEmpty())
        size = frame.size();

    ffmpeg::Owned<AVFrame> rgb(rgbFrame(size));
    if (!rgb)
        return {};
    // Only the screen sees it, mostly much smaller than sent: the quick filter is good enough there.
    const AVFrame& source = *frame.pixels();
    if (shrinksBrightnessFirst(source, size)) {
        const QSize half(source.width / 2, source.height / 2);
        // The plane is kept between calls and allocated anew only when the source's size changes.
        if (!m_brightness || QSize(m_brightness->width, m_brightness->height) != half) {
            av_frame_free(&m_brightness);
            m_brightness = allocate(half, AV_PIX_FMT_GRAY8).release();
            if (!m_brightness)
                return {};
        }
        halvePlane(source.data[0], source.linesize[0], m_brightness->data[0], m_brightness->linesize[0], half.width(),
                   half.height());
        // The source's colour planes already have the halved size, so with the small brightness
        // plane they make a 4:4:4 picture without being copied.
        const uint8_t* const planes[] = {m_brightness->data[0], source.data[1], source.data[2], nullptr};
        const int strides[] = {m_brightness->linesize[0], source.linesize[1], source.linesize[2], 0};
        if (!convert(half, AV_PIX_FMT_YUV444P, planes, strides, size, AV_PIX_FMT_RGB32, rgb->data, rgb->linesize,
                     SWS_FAST_BILINEAR))
            return {};
    } else if (!convert(source, size, AV_PIX_FMT_RGB32, rgb->data, rgb->linesize, SWS_FAST_BILINEAR)) {
        return {};
    }

    // The image uses the frame's pixels without a copy. Ownership passes to it here, and Qt calls
    // release when the last image sharing them goes, which may be after the converter is
    // destroyed.
    AVFrame* owner = rgb.release();
    const auto release = [](void* pointer) { ffmpeg::Release()(static_cast<AVFrame*>(pointer)); };
    return {owner->data[0], owner->width, owner->height, owner->linesize[0], QImage::Format_RGB32, release, owner};
}

VideoFrame FrameConverter::fit(const VideoFrame& frame, QSize size)
{
    if (frame.isNull() || (frame.size() == size && frame.pixels()->format == AV_PIX_FMT_YUV420P))
        return frame;

    // The clone refers to the same pixels but has its own size and plane pointers, so cropping it
    // leaves the shared original as it was.
    const ffmpeg::Owned<AVFrame> source(av_frame_clone(frame.pixels()));
    auto target = allocate(size, AV_PIX_FMT_YUV420P);
    if (!source || !target)
        return {};

    // Margins of whole pixel pairs keep the colour samples in place.
    const QSize spare = frame.size() - size.scaled(frame.size(), Qt::KeepAspectRatio);
    // For a 640 x 480 picture and a target of 320 x 180, the largest part of the right shape is
    // 640 x 360. The spare 120 rows give 120 / 4 * 2 = 60 off the top and bottom each.
    source->crop_left = source->crop_right = size_t(spare.width() / 4 * 2);
    source->crop_top = source->crop_bottom = size_t(spare.height() / 4 * 2);
    // Moves the plane pointers and reduces the clone's size, so the scaler sees only the middle.
    // Without the flag, FFmpeg may cut less off the left to keep the pointers aligned.
    av_frame_apply_cropping(source.get(), AV_FRAME_CROP_UNALIGNED);

    if (!convert(*source, size, AV_PIX_FMT_YUV420P, target->data, target->linesize, SWS_BILINEAR))
        return {};
    return VideoFrame(target.release());
}

// Works as fit does but without the crop, so width and height are scaled independently and the
// proportions may change.
VideoFrame FrameConverter::stretch(const VideoFrame& frame, QSize size)
{
    if (frame.isNull() || (frame.size() == size && frame.pixels()->format == AV_PIX_FMT_YUV420P))
        return frame;
    auto target = allocate(size, AV_PIX_FMT_YUV420P);
    if (!target || !convert(*frame.pixels(), size, AV_PIX_FMT_YUV420P, target->data, target->linesize, SWS_BILINEAR))
        return {};
    return VideoFrame(target.release());
}

bool FrameConverter::convert(const AVFrame& source, QSize size, int format, uint8_t* const planes[],
                             const int strides[], int flags)
{
    return convert(QSize(source.width, source.height), source.format, source.data, source.linesize, size, format,
                   planes, strides, flags);
}

bool FrameConverter::convert(QSize from, int fromFormat, const uint8_t* const fromPlanes[], const int fromStrides[],
                             QSize size, int format, uint8_t* const planes[], const int strides[], int flags)
{
    ffmpeg::silenceLog();
    // The context is reused while sizes, formats and flags stay the same, and otherwise freed and
    // rebuilt. All conversions share it, so alternating between two shapes on one converter
    // rebuilds the tables at each call.
    m_context = sws_getCachedContext(m_context, from.width(), from.height(), AVPixelFormat(fromFormat), size.width(),
                                     size.height(), AVPixelFormat(format), flags, nullptr, nullptr, nullptr);
    // The whole picture goes in as one slice from row 0. sws_scale returns the number of rows
    // written, so zero or less is a failure.
    return m_context && sws_scale(m_context, fromPlanes, fromStrides, 0, from.height(), planes, strides) > 0;
}

} // namespace mirvala
