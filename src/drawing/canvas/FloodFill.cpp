/*
 * Marks the pixels connected to the start in opaque white, optionally widens that mask, and then
 * tints it. Colours are compared as stored, so the source must be premultiplied and the start must
 * lie inside it.
 */
#include "drawing/canvas/FloodFill.h"

#include "drawing/canvas/BitmapLayer.h"
#include "drawing/objects/Blur.h"

#include <QPainter>

#include <span>
#include <vector>

namespace mirvala {

namespace {

constexpr QRgb COVERED = 0xFFFFFFFF;
constexpr double SMOOTHING_BLUR = 2;

QImage connectedRegion(const QImage& source, QPoint start)
{
    const QRgb target = source.pixel(start);
    QImage region = BitmapLayer::blankImage(source.size());

    std::vector<QPoint> open{start};
    // Marked when queued, not when taken out, so no pixel enters the list twice.
    region.setPixel(start, COVERED);
    while (!open.empty()) {
        const QPoint point = open.back();
        open.pop_back();
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint next = point + step;
            if (source.valid(next) && region.pixel(next) != COVERED && source.pixel(next) == target) {
                region.setPixel(next, COVERED);
                open.push_back(next);
            }
        }
    }
    return region;
}

void spread(QImage& region, int strength)
{
    const QImage core = region;
    blurImage(region, SMOOTHING_BLUR, BlurQuality::High);
    // With strength 4 a blurred 30 becomes 120, and 64 or more becomes 255. All four channels
    // scale alike, as premultiplied white needs.
    for (uchar& byte : std::span(region.bits(), size_t(region.sizeInBytes())))
        byte = uchar(std::min(255, byte * std::clamp(strength, 0, 255)));
    // Restores full cover where the blur thinned the region itself.
    QPainter(&region).drawImage(0, 0, core);
}

} // namespace

QImage floodFillPaint(const QImage& source, QPoint start, QRgb color, std::optional<int> smoothStrength)
{
    if (source.pixel(start) == qPremultiply(color))
        return {};

    QImage paint = connectedRegion(source, start);
    if (smoothStrength)
        spread(paint, *smoothStrength);

    QPainter painter(&paint);
    // Multiplies the fill by the mask's alpha, so soft edges stay soft.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(paint.rect(), QColor::fromRgba(color));
    painter.end();
    return paint;
}

} // namespace mirvala
