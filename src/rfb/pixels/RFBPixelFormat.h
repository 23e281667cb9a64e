// What a pixel format says on the wire, and how it turns a server's pixels into colours.
#pragma once

#include "runtime/Bytes.h"

#include <QImage>

namespace mirvala {

struct PixelFormatFields {
    quint8 bitsPerPixel = 0;
    quint8 depth = 0;
    bool bigEndian = false;
    bool trueColour = false;
    quint16 maxRed = 0, maxGreen = 0, maxBlue = 0;
    quint8 shiftRed = 0, shiftGreen = 0, shiftBlue = 0;

    /// The 16 bytes of ServerInit and SetPixelFormat.
    static PixelFormatFields read(ByteReader& input);
    void write(ByteWriter& output) const;

    int bytesPerPixel() const { return bitsPerPixel / 8; }
    QString toString() const;
};

/// A block of pixels is an image: RGB32, or ARGB32 where the server's fourth byte is kept. An empty block is null.
class RFBPixelFormat : public PixelFormatFields {
public:
    virtual ~RFBPixelFormat() = default;

    virtual qint64 getPixelDataSize() const { return bytesPerPixel(); }
    virtual qint64 getPixelsDataSize(QSize size) const { return getPixelDataSize() * size.width() * size.height(); }

    virtual QImage readPixels(QSize size, ByteReader& input) const = 0;
    /// Components narrower than 8 bits keep their low bits at 0.
    virtual QImage readPixelsNoRounding(QSize size, ByteReader& input) const { return readPixels(size, input); }
    virtual QRgb readPixel(ByteReader& input) const = 0;

    /// Replaces the entries from `first` on. Throws DecodeError in a format without palette.
    virtual void updatePalette(int first, const QList<QRgb>& colours);

protected:
    explicit RFBPixelFormat(const PixelFormatFields& fields) : PixelFormatFields(fields) {}
};

inline constexpr QRgb OPAQUE = 0xFF000000;

/// An image to be filled; throws DecodeError when it is empty or too large.
QImage makePicture(QSize size, QImage::Format format = QImage::Format_RGB32);

/// Fills the part of `rectangle` that lies inside the opaque `picture`.
void fillClipped(QImage& picture, const QRect& rectangle, QRgb colour);

inline QRgb* rowOf(QImage& image, int y)
{
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}

} // namespace mirvala
