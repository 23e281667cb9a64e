/*
 * Turns single rectangles into listener calls for pixels, copies, cursors and desktop size. Each
 * getReader works out how many bytes its step needs from the rectangle and the pixel format; RRE
 * alone needs a second step, because its length depends on a count that is sent first. Both cursor
 * formats share cursorReader and differ in how they read the colours that precede the mask.
 */
#include "rfb/encodings/Encodings.h"

#include "foundation/Log.h"
#include "rfb/pixels/PixelFormats.h"

namespace mirvala {
namespace {

constexpr int MAX_CURSOR_SIDE = 1024;

/// The step for a cursor whose colours, `colourBytes` of them, are followed by its mask.
ReaderStep cursorReader(const char* name, const RectangleTask& task, qint64 colourBytes,
                        std::function<QImage(ByteReader&)> readColours)
{
    const QSize size = task.rectangle.size();
    if (size.width() > MAX_CURSOR_SIDE || size.height() > MAX_CURSOR_SIDE)
        throw DecodeError("Cursor too large");

    // An empty cursor hides the pointer: the listener gets one fully transparent pixel instead of
    // an image without size.
    if (size.isEmpty()) {
        return readerStep(name, 0, [task](ByteReader&) {
            QImage invisible(1, 1, QImage::Format_ARGB32);
            invisible.fill(0);
            task.listener.onChangeCursorShape(invisible, task.rectangle.topLeft());
        });
    }

    return readerStep(name, colourBytes + RFBPixelFormat1bpp::bitmapSize(size), [=](ByteReader& input) {
        QImage shape = readColours(input);
        // A 32-bit server may send real transparency in the fourth byte, which then wins over the mask.
        const bool hasFourthByte = shape.hasAlphaChannel();
        // Has to follow the question about alpha, since from here on the image has an alpha
        // channel whatever was sent. The pixel values stay the same.
        shape.reinterpretAsFormat(QImage::Format_ARGB32);

        for (int y = 0; y < size.height(); ++y) {
            // Mask rows are padded to whole bytes, so they are taken one at a time: a row of 10
            // pixels uses 2 bytes.
            const QByteArrayView mask = input.view(RFBPixelFormat1bpp::bitmapSize({size.width(), 1}));
            QRgb* row = rowOf(shape, y);
            for (int x = 0; x < size.width(); ++x) {
                const bool shown = RFBPixelFormat1bpp::bitAt(reinterpret_cast<const uchar*>(mask.data()), x);
                // A pixel with a nonzero fourth byte keeps it, even where the mask is clear. With
                // a zero there, or with no such byte, the mask alone decides between opaque and
                // fully transparent, so servers that leave the byte at zero still get a visible
                // cursor.
                if (!hasFourthByte || qAlpha(row[x]) == 0)
                    row[x] = shown ? OPAQUE | row[x] : 0;
            }
        }
        task.listener.onChangeCursorShape(shape, task.rectangle.topLeft());
    });
}

} // namespace

ReaderStep EncodingRaw::getReader(const RectangleTask& task)
{
    const QSize size = task.rectangle.size();
    return readerStep("EncodingRaw", task.pixelFormat.getPixelsDataSize(size), [task, size](ByteReader& input) {
        task.listener.onUpdateRectangle(task.rectangle.topLeft(), task.pixelFormat.readPixels(size, input));
    });
}

ReaderStep EncodingCopyRect::getReader(const RectangleTask& task)
{
    return readerStep("EncodingCopyRect", 4, [task](ByteReader& input) {
        // The braces matter: they guarantee that x is read before y, which parentheses would not.
        task.listener.onCopyRectangle(task.rectangle, QPoint{input.u16(), input.u16()});
    });
}

ReaderStep EncodingRRE::getReader(const RectangleTask& task)
{
    const qint64 pixelSize = task.pixelFormat.getPixelDataSize();
    return readerStep("EncodingRRE", 4 + pixelSize, [task, pixelSize](ByteReader& header) {
        const qint64 count = header.u32();
        const QRgb background = task.pixelFormat.readPixel(header);

        // The count may use all 32 bits, so the product is formed in 64. Each entry is a pixel and
        // 8 bytes of geometry, 12 bytes with four-byte pixels.
        return readerStep("EncodingRRE", count * (pixelSize + 8), [task, count, background](ByteReader& input) {
            // Drawn off screen, so that the listener gets one finished picture. Subrectangles are
            // relative to its corner, and parts outside it are cut off.
            QImage picture = makePicture(task.rectangle.size());
            picture.fill(OPAQUE | background);
            for (qint64 i = 0; i < count; ++i) {
                const QRgb colour = task.pixelFormat.readPixel(input);
                fillClipped(picture, readRectangle(input), colour);
            }
            task.listener.onUpdateRectangle(task.rectangle.topLeft(), picture);
        });
    });
}

ReaderStep EncodingCursor::getReader(const RectangleTask& task)
{
    const QSize size = task.rectangle.size();
    return cursorReader("EncodingCursor", task, task.pixelFormat.getPixelsDataSize(size),
                        [task, size](ByteReader& input) { return task.pixelFormat.readPixels(size, input); });
}

ReaderStep EncodingXCursor::getReader(const RectangleTask& task)
{
    const QSize size = task.rectangle.size();
    // Two three-byte colours, then two bitmaps of equal size, the shape and the mask: 6 + 20 + 20
    // = 46 bytes for 10 by 10 pixels.
    return cursorReader("EncodingXCursor", task, 6 + RFBPixelFormat1bpp::bitmapSize(size), [size](ByteReader& input) {
        const QRgb clear = input.u24();
        const QRgb set = input.u24();
        return RFBPixelFormat1bpp(clear, set).readPixels(size, input);
    });
}

ReaderStep EncodingCursorPos::getReader(const RectangleTask& task)
{
    // The position came with the rectangle itself, so nothing is read; being a step makes the
    // change happen in its turn.
    return readerStep("EncodingCursorPos", 0,
                      [task](ByteReader&) { task.listener.onChangeCursorPos(task.rectangle.topLeft()); });
}

ReaderStep EncodingDesktopSize::getReader(const RectangleTask& task)
{
    return readerStep("EncodingDesktopSize", 0, [task](ByteReader&) {
        const QSize size = task.rectangle.size();
        Log("EncodingDesktopSize").debug(QString("%1x%2").arg(size.width()).arg(size.height()));
        task.listener.onChangeDesktopSize(size);
    });
}

} // namespace mirvala
