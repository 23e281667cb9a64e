/*
 * Turns wire bytes into 32-bit pictures and single colours, with a class for each pixel layout.
 * The block readers pass a small colour lookup to readBlock, which takes the whole block from the
 * input and walks it row by row. Palette and 16-bit formats answer from tables kept in the object.
 * The gradient format wraps another one, reads its unrounded values as differences and rebuilds
 * the colours from their neighbours.
 */
#include "rfb/pixels/PixelFormats.h"

namespace mirvala {
namespace {

constexpr char NO_SINGLE_PIXEL[] = "Cannot read just one pixel";

PixelFormatFields byteComponents(quint8 bitsPerPixel, bool trueColour, Endian order = Endian::Big)
{
    return {bitsPerPixel, 24, order == Endian::Big, trueColour, 255, 255, 255, 16, 8, 0};
}

/// Reads a block, asking `colourAt(row, x)` for each pixel of each row of bytes.
template <class ColourAt>
QImage readBlock(const RFBPixelFormat& format, QSize size, ByteReader& input, ColourAt colourAt,
                 QImage::Format kind = QImage::Format_RGB32)
{
    if (size.isEmpty())
        return {};

    // Asking the format for one row's size takes in the padding of bit rows: 10 pixels at one bit
    // each advance the source by 2 bytes.
    const qint64 rowSize = format.getPixelsDataSize({size.width(), 1});
    const auto* source = reinterpret_cast<const uchar*>(input.view(rowSize * size.height()).data());
    QImage block = makePicture(size, kind);
    const int width = size.width();
    for (int y = 0; y < size.height(); ++y, source += rowSize) {
        QRgb* target = rowOf(block, y);
#pragma GCC unroll 8
        for (int x = 0; x < width; ++x)
            target[x] = colourAt(source, x);
    }
    return block;
}

/// A component's maximum moved to the top of a byte: 31 gives 248.
int scaledMaximum(int maximum)
{
    // 63 goes through 126 to 252, and 255 stays, as doubling would leave the byte. The test
    // against zero keeps a maximum of 0 from looping forever.
    while (maximum > 0 && 2 * maximum < 256)
        maximum *= 2;
    return maximum;
}

} // namespace

std::unique_ptr<RFBPixelFormat> makePixelFormat(int colorDepth, Endian serverOrder)
{
    switch (colorDepth) {
    case 8:
        return std::make_unique<RFBPixelFormat8bpp>();
    case 16:
        return std::make_unique<RFBPixelFormat16bpp>(serverOrder);
    // Depth 24 travels in four bytes per pixel; the three-byte format is not among the choices
    // here.
    case 24:
        return std::make_unique<RFBPixelFormat32bpp>(serverOrder);
    }
    throw DecodeError("No pixel format for the colour depth " + std::to_string(colorDepth));
}

RFBPixelFormat8bpp::RFBPixelFormat8bpp(const QList<QRgb>& colours) : RFBPixelFormat(byteComponents(8, false))
{
    // Filled first, so that an index beyond the given colours yields opaque black.
    m_palette.fill(OPAQUE);
    updatePalette(0, colours);
}

QImage RFBPixelFormat8bpp::readPixels(QSize size, ByteReader& input) const
{
    return readBlock(*this, size, input, [this](const uchar* row, int x) { return m_palette[row[x]]; });
}

void RFBPixelFormat8bpp::updatePalette(int first, const QList<QRgb>& colours)
{
    // Colours that would land past entry 255 are dropped: ten colours from entry 250 on set only
    // the first six.
    for (qsizetype i = 0; i < colours.size() && first + i < std::ssize(m_palette); ++i)
        m_palette[first + i] = OPAQUE | colours[i];
}

RFBPixelFormat1bpp::RFBPixelFormat1bpp(QRgb clear, QRgb set)
    : RFBPixelFormat(byteComponents(1, false)), m_palette{OPAQUE | clear, OPAQUE | set}
{
}

qint64 RFBPixelFormat1bpp::getPixelDataSize() const
{
    throw DecodeError(NO_SINGLE_PIXEL);
}

QImage RFBPixelFormat1bpp::readPixels(QSize size, ByteReader& input) const
{
    return readBlock(*this, size, input, [this](const uchar* row, int x) { return m_palette[bitAt(row, x)]; });
}

QRgb RFBPixelFormat1bpp::readPixel(ByteReader&) const
{
    throw DecodeError(NO_SINGLE_PIXEL);
}

RFBPixelFormat16bpp::RFBPixelFormat16bpp(Endian order)
    : RFBPixelFormat({16, 16, order == Endian::Big, true, 31, 31, 63, 11, 6, 0})
{
    // Moves each component to the top of its byte and leaves the low bits zero, so 0xFFFF gives
    // red 248, green 248 and blue 252.
    const auto colourOf = [](int value) { return qRgb(value >> 11 << 3, (value >> 6 & 31) << 3, (value & 63) << 2); };

    // Rounding only copies bits, so it can be done on each byte's share by itself.
    for (int byte = 0; byte < 256; ++byte) {
        // Each table holds what one byte contributes with the other taken as zero, and a lookup
        // joins the two with OR. Green lies across both: in big-endian order 0x07 gives 0xE0 and
        // 0xC0 gives 0x18, together 0xF8, or 0xFF from the rounded tables.
        m_plain.first[byte] = colourOf(bigEndian ? byte << 8 : byte);
        m_plain.second[byte] = colourOf(bigEndian ? byte : byte << 8);
        m_rounded.first[byte] = rounded(m_plain.first[byte]);
        m_rounded.second[byte] = rounded(m_plain.second[byte]);
    }
}

QImage RFBPixelFormat16bpp::readPixels(QSize size, ByteReader& input) const
{
    return readBlock(*this, size, input, [this](const uchar* row, int x) { return m_rounded(row + 2 * x); });
}

// The gradient filter needs this form, because the copied low bits would otherwise enter its sums.
QImage RFBPixelFormat16bpp::readPixelsNoRounding(QSize size, ByteReader& input) const
{
    return readBlock(*this, size, input, [this](const uchar* row, int x) { return m_plain(row + 2 * x); });
}

QRgb RFBPixelFormat16bpp::readPixel(ByteReader& input) const
{
    return m_rounded(reinterpret_cast<const uchar*>(input.view(2).data()));
}

RFBPixelFormat24bpp::RFBPixelFormat24bpp() : RFBPixelFormat(byteComponents(24, true)) {}

QImage RFBPixelFormat24bpp::readPixels(QSize size, ByteReader& input) const
{
    return readBlock(*this, size, input,
                     [](const uchar* row, int x) { return qRgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]); });
}

RFBPixelFormat32bpp::RFBPixelFormat32bpp(Endian order) : RFBPixelFormat(byteComponents(32, true, order)) {}

QImage RFBPixelFormat32bpp::readPixels(QSize size, ByteReader& input) const
{
    // The fourth byte is passed on as alpha, hence the ARGB picture; cursorReader recognises real
    // transparency by it.
    const auto colourAt = [this](const uchar* row, int x) { return valueAt(row + 4 * x); };
    return readBlock(*this, size, input, colourAt, QImage::Format_ARGB32);
}

QRgb RFBPixelFormat32bpp::readPixel(ByteReader& input) const
{
    return valueAt(input.view(4).data());
}

QRgb RFBPixelFormat32bpp::valueAt(const void* pixel) const
{
    // The bytes 11 22 33 44 become 0x11223344 in big-endian order and 0x44332211 in little-endian.
    return bigEndian ? qFromBigEndian<quint32>(pixel) : qFromLittleEndian<quint32>(pixel);
}

QImage RFBPixelFormatGradient::readPixels(QSize size, ByteReader& input) const
{
    // The block holds the differences at first and is overwritten with colours in place. An empty
    // one skips the loops.
    QImage block = m_wrapped.readPixelsNoRounding(size, input);
    const std::array<std::pair<int, int>, 3> components{
        {{16, scaledMaximum(maxRed)}, {8, scaledMaximum(maxGreen)}, {0, scaledMaximum(maxBlue)}}};

    // The previous row before rounding, which is what the differences refer to.
    std::vector<QRgb> previousRow(block.width(), 0);
    for (int y = 0; y < block.height(); ++y) {
        QRgb* row = rowOf(block, y);
        // Neighbours outside the rectangle count as zero, to the left of each row as well as above
        // the first.
        QRgb left = 0;
        QRgb aboveLeft = 0;
        for (int x = 0; x < size.width(); ++x) {
            // Saved before the entry is overwritten below, because the next pixel needs it as its
            // above-left neighbour.
            const QRgb above = previousRow[x];
            QRgb colour = OPAQUE;
            for (const auto& [shift, maximum] : components) {
                const auto part = [shift = shift](QRgb value) { return int(value >> shift & 0xFF); };
                // The prediction is clamped, but the sum wraps. With a maximum of 248, above 200,
                // left 104 and above-left 24 give 280, clamped to 248; a difference of 16 makes
                // 264, which wraps to 8. In five-bit terms that is 31 + 2 = 33, wrapped to 1.
                const int predicted = std::clamp(part(above) + part(left) - part(aboveLeft), 0, maximum);
                colour |= QRgb((part(row[x]) + predicted) & 0xFF) << shift;
            }
            aboveLeft = above;
            left = previousRow[x] = colour;
            // Only the picture gets the rounded colour. Predicting from 255 instead of 248 would
            // shift all the pixels that build on it.
            row[x] = bitsPerPixel == 16 ? RFBPixelFormat16bpp::rounded(colour) : colour;
        }
    }
    return block;
}

} // namespace mirvala
