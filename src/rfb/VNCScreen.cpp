/*
 * Keeps the desktop's picture in one image and writes rectangles, fills and copies into it,
 * clipped to its edges. Changes end in touch(), which raises REFRESHED at once, or gathers the
 * area while the image is locked until unlockImage() reports it. The cursor stays out of the
 * picture and is blended in only when painted.
 */
#include "rfb/VNCScreen.h"

#include "foundation/Log.h"
#include "rfb/Geometry.h"
#include "rfb/pixels/RFBPixelFormat.h"

#include <QPainter>

namespace mirvala {
namespace {

QImage blackPicture(const QRect& region)
{
    // The picture also covers the space before the region: 800x600 at (100, 50) needs 900x650
    // pixels.
    const QSize offset(region.x(), region.y());
    QImage picture = makePicture(region.isEmpty() ? QSize() : offset + region.size());
    picture.fill(OPAQUE);
    return picture;
}

bool isWhiteOrTransparent(const QImage& shape)
{
    for (int y = 0; y < shape.height(); ++y) {
        for (int x = 0; x < shape.width(); ++x) {
            const QRgb pixel = shape.pixel(x, y);
            // Half-transparent white fails this test too, so such a shape is drawn normally.
            if (qAlpha(pixel) != 0 && pixel != 0xFFFFFFFF)
                return false;
        }
    }
    return true;
}

} // namespace

void VNCCursor::changeShape(const QImage& shape, QPoint newHotSpot)
{
    m_shape = shape;
    hotSpot = newHotSpot;
    m_inverts = isWhiteOrTransparent(shape);
}

void VNCCursor::paint(QPainter& painter) const
{
    painter.save();
    if (m_inverts)
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.drawImage(bounds().topLeft(), m_shape);
    painter.restore();
}

VNCScreen::VNCScreen(const QRect& region) : m_region(region), _screenData(blackPicture(region))
{
    Log("SSScreen").info("SSScreen dimension " + describe(region));
}

void VNCScreen::resize(QSize size)
{
    if (size == m_region.size())
        return;
    // Made before the region changes, so a size that throws leaves the screen as it was.
    _screenData = blackPicture({m_region.topLeft(), size});
    m_region.setSize(size);
    touch(getRectangle());
}

void VNCScreen::unlockImage()
{
    m_locked = false;
    touch();
}

void VNCScreen::updateRectangle(QPoint position, const QImage& pixels)
{
    const QRect target = QRect(position, pixels.size()) & getRectangle();
    if (target.isEmpty())
        return;

    const QImage opaque = pixels.convertToFormat(QImage::Format_RGB32);
    // Skips what was clipped at the left and top: 50 pixels placed at x = -10 are read from column
    // 10, 40 to a row.
    const QPoint source = target.topLeft() - position;
    for (int y = 0; y < target.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(opaque.constScanLine(source.y() + y));
        std::copy_n(row + source.x(), target.width(), rowOf(_screenData, target.y() + y) + target.x());
    }
    touch(target);
}

void VNCScreen::fillRectangle(const QRect& rectangle, QRgb colour)
{
    fillClipped(_screenData, rectangle, colour);
    touch(rectangle);
}

void VNCScreen::copyRectangle(const QRect& rectangle, QPoint source)
{
    const QRect inside = QRect(source, rectangle.size()) & getRectangle();
    // copy() detaches the source pixels first, so overlapping areas do not spoil each other.
    if (!inside.isEmpty())
        updateRectangle(rectangle.topLeft() + inside.topLeft() - source, _screenData.copy(inside));
}

void VNCScreen::changeCursorShape(const QImage& shape, QPoint hotSpot)
{
    _cursor.changeShape(shape, hotSpot);
    touch();
}

void VNCScreen::moveCursorTo(QPoint pointer)
{
    _cursor.moveTo(pointer);
    touch();
}

void VNCScreen::touch(const QRect& changed)
{
    // The union is one bounding rectangle, so it may include pixels that did not change.
    m_changed |= changed & getRectangle();
    if (!m_locked)
        send(REFRESHED, std::exchange(m_changed, {}));
}

} // namespace mirvala
