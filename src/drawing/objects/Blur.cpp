/*
 * Each pass averages every row, one channel at a time, and then every column, one byte at a time.
 * Running sums are finished before a line is overwritten, so the work is done in place and its
 * cost does not grow with the radius.
 */
#include "drawing/objects/Blur.h"

#include <QImage>

#include <vector>

namespace mirvala {

namespace {

constexpr int CHANNELS = 4;

/// Replaces `count` bytes, `stride` apart, by the mean of their neighbours within `radius`.
void blurLine(uchar* first, int count, qsizetype stride, int radius, std::vector<int>& sums)
{
    sums.assign(size_t(count) + 1, 0);
    for (int i = 0; i < count; ++i)
        sums[i + 1] = sums[i] + first[i * stride];
    // The window is cut off at the ends but the divisor stays 2 * radius + 1, so whatever lies
    // outside counts as 0: with radius 1 the bytes 90 0 0 become 30 30 0.
    for (int i = 0; i < count; ++i) {
        const int total = sums[std::min(count, i + radius + 1)] - sums[std::max(0, i - radius)];
        first[i * stride] = uchar(total / (2 * radius + 1));
    }
}

} // namespace

void blurImage(QImage& image, double size, BlurQuality quality)
{
    const int radius = std::max(1, qRound(size / 2));
    std::vector<int> sums;
    for (int pass = 0; pass < int(quality); ++pass) {
        for (int y = 0; y < image.height(); ++y) {
            for (int channel = 0; channel < CHANNELS; ++channel)
                blurLine(image.scanLine(y) + channel, image.width(), CHANNELS, radius, sums);
        }
        for (int byte = 0; byte < image.width() * CHANNELS; ++byte)
            blurLine(image.bits() + byte, image.height(), image.bytesPerLine(), radius, sums);
    }
}

} // namespace mirvala
