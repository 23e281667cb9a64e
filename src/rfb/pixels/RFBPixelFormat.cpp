/*
 * Reads, writes and prints the protocol's description of a pixel format, and supplies picture
 * helpers that the decoders share. read and write mirror each other in field order and width, 16
 * bytes in all, so one cannot change without the other.
 */
#include "rfb/pixels/RFBPixelFormat.h"

#include "rfb/Geometry.h"

namespace mirvala {

PixelFormatFields PixelFormatFields::read(ByteReader& input)
{
    // Braced initialisers are evaluated left to right, which ties the order of these reads to the
    // wire order.
    const PixelFormatFields fields{input.u8(),  input.u8(),  input.boolean(), input.boolean(), input.u16(),
                                   input.u16(), input.u16(), input.u8(),      input.u8(),      input.u8()};
    // Three bytes of padding, which write sends as zeros.
    input.skip(3);
    return fields;
}

void PixelFormatFields::write(ByteWriter& output) const
{
    output.u8(bitsPerPixel).u8(depth).boolean(bigEndian).boolean(trueColour);
    output.u16(maxRed).u16(maxGreen).u16(maxBlue);
    output.u8(shiftRed).u8(shiftGreen).u8(shiftBlue).u24(0);
}

QString PixelFormatFields::toString() const
{
    return QString::asprintf("bitsPerPixel=%d, depth=%d, bigEndian=%s, trueColour=%s, maxRed=%d, maxGreen=%d, "
                             "maxBlue=%d, shiftRed=%d, shiftGreen=%d, shiftBlue=%d, bytesPerPixel=%d",
                             bitsPerPixel, depth, bigEndian ? "true" : "false", trueColour ? "true" : "false", maxRed,
                             maxGreen, maxBlue, shiftRed, shiftGreen, shiftBlue, bytesPerPixel());
}

void RFBPixelFormat::updatePalette(int, const QList<QRgb>&)
{
    // Only the formats with a palette take a colour map; on any other the server has broken the protocol, and the
    // connection ends.
    throw DecodeError("A colour map does not fit a true-colour format");
}

QImage makePicture(QSize size, QImage::Format format)
{
    // The size is checked before memory is requested. A failed allocation also gives a null image,
    // so both cases end in the same error.
    QImage picture = isWithinPictureLimits(size) ? QImage(size, format) : QImage();
    if (picture.isNull())
        throw DecodeError("Cannot make a picture of " + describe({QPoint(), size}).toStdString());
    return picture;
}

void fillClipped(QImage& picture, const QRect& rectangle, QRgb colour)
{
    const QRect inside = rectangle & picture.rect();
    // A rectangle wholly outside must stop here, as the row pointer below would not lie within the
    // picture.
    if (inside.isEmpty())
        return;

    // Fills one row and copies it to the others; for a single row the loop does not run.
    QRgb* firstRow = rowOf(picture, inside.top()) + inside.left();
    std::fill_n(firstRow, inside.width(), OPAQUE | colour);
    for (int y = inside.top() + 1; y <= inside.bottom(); ++y)
        std::copy_n(firstRow, inside.width(), rowOf(picture, y) + inside.left());
}

} // namespace mirvala
