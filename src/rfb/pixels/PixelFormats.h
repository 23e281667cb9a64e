// The pixel formats that a connection may use, and those that Tight and XCursor use for a single rectangle.
#pragma once

#include "rfb/pixels/RFBPixelFormat.h"

#include <array>
#include <memory>

namespace mirvala {

/// The format that the client asks for at a colour depth of 8, 16 or 24; throws DecodeError for any other.
std::unique_ptr<RFBPixelFormat> makePixelFormat(int colorDepth, Endian serverOrder);

/// One byte selects a palette entry; an entry never set is black.
class RFBPixelFormat8bpp : public RFBPixelFormat {
public:
    explicit RFBPixelFormat8bpp(const QList<QRgb>& colours = {});

    QImage readPixels(QSize size, ByteReader& input) const override;
    QRgb readPixel(ByteReader& input) const override { return m_palette[input.u8()]; }
    void updatePalette(int first, const QList<QRgb>& colours) final;

private:
    std::array<QRgb, 256> m_palette;
};

/// One bit selects one of two colours. Rows start on a whole byte, with the leftmost pixel in its top bit.
class RFBPixelFormat1bpp : public RFBPixelFormat {
public:
    RFBPixelFormat1bpp(QRgb clear, QRgb set);

    qint64 getPixelDataSize() const override;
    qint64 getPixelsDataSize(QSize size) const override { return bitmapSize(size); }
    QImage readPixels(QSize size, ByteReader& input) const override;
    QRgb readPixel(ByteReader& input) const override;

    static qint64 bitmapSize(QSize size) { return qint64(size.width() + 7) / 8 * size.height(); }
    static bool bitAt(const uchar* row, int x) { return row[x >> 3] >> (7 - (x & 7)) & 1; }

private:
    std::array<QRgb, 2> m_palette;
};

/// 5-5-6: blue has the sixth bit, not green.
class RFBPixelFormat16bpp : public RFBPixelFormat {
public:
    explicit RFBPixelFormat16bpp(Endian order);

    QImage readPixels(QSize size, ByteReader& input) const override;
    QImage readPixelsNoRounding(QSize size, ByteReader& input) const override;
    QRgb readPixel(ByteReader& input) const override;

    /// Fills each component's low bits from its top bits, so that full intensity gives 0xFF.
    static constexpr QRgb rounded(QRgb colour) { return colour | (colour >> 5 & 0x070700) | (colour >> 6 & 0x03); }

private:
    /// What each byte of a pixel, in wire order, adds to its colour.
    struct Tables {
        std::array<QRgb, 256> first, second;

        QRgb operator()(const uchar* pixel) const { return first[pixel[0]] | second[pixel[1]]; }
    };

    Tables m_plain;
    Tables m_rounded;
};

/// Red, green and blue in three bytes.
class RFBPixelFormat24bpp : public RFBPixelFormat {
public:
    RFBPixelFormat24bpp();

    QImage readPixels(QSize size, ByteReader& input) const override;
    QRgb readPixel(ByteReader& input) const override { return OPAQUE | input.u24(); }
};

/// Values are taken as they come, with the server's fourth byte on top.
class RFBPixelFormat32bpp : public RFBPixelFormat {
public:
    explicit RFBPixelFormat32bpp(Endian order);

    QImage readPixels(QSize size, ByteReader& input) const override;
    QRgb readPixel(ByteReader& input) const override;

private:
    QRgb valueAt(const void* pixel) const;
};

/// Tight's gradient filter: each component arrives as its difference from above + left - above-left.
class RFBPixelFormatGradient : public RFBPixelFormat {
public:
    explicit RFBPixelFormatGradient(const RFBPixelFormat& wrapped) : RFBPixelFormat(wrapped), m_wrapped(wrapped) {}

    QImage readPixels(QSize size, ByteReader& input) const override;
    QRgb readPixel(ByteReader& input) const override { return m_wrapped.readPixel(input); }

private:
    const RFBPixelFormat& m_wrapped;
};

} // namespace mirvala
