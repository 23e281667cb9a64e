/*
 * Decodes one stored bitmap in one of two ways, chosen by its kind. A picture is joined with the
 * shared tables into one stream, read as a picture file, and given its opacity if that came
 * separately. A lossless bitmap is a short header and zlib data, which holds a colour table, if
 * the format has one, and then the rows.
 */
#include "classroom/documents/formats/MovieBitmap.h"

#include "classroom/documents/formats/PictureFile.h"
#include "runtime/Bytes.h"
#include "runtime/Zlib.h"

namespace mirvala {
namespace {

constexpr qint64 MAX_PIXELS = 16'000'000;
enum LosslessFormat { COLOR_MAPPED = 3, RGB_15 = 4, RGB_32 = 5 };

/// Movies close a JPEG stream after its tables and open another for the picture; some do so before they begin.
QByteArray joinedJpeg(QByteArray bytes)
{
    const QByteArray seam = "\xFF\xD9\xFF\xD8";
    if (bytes.startsWith(seam))
        bytes.remove(0, seam.size());
    // Tables and picture, FFD8 T FFD9 and FFD8 P FFD9, become FFD8 T P FFD9. Data that does not
    // begin as a JPEG is left alone, since these four bytes may occur in it by chance.
    if (const qsizetype position = bytes.indexOf(seam); position >= 0 && bytes.startsWith("\xFF\xD8"))
        bytes.remove(position, seam.size());
    return bytes;
}

QImage withAlpha(QImage picture, const QByteArray& compressed)
{
    ByteReader alpha(zlib::uncompress(compressed, qint64(picture.width()) * picture.height()));
    // The format changes while the picture is still opaque, which leaves its colours as they are.
    // Converting after the opacity is in would multiply them by it.
    picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] = (row[x] & RGB_MASK) | QRgb(alpha.u8()) << 24;
    }
    return picture;
}

QRgb readPixel(ByteReader& pixels, int format, const QList<QRgb>& colors)
{
    // An index beyond the table gives 0: transparent, or black where the caller forces full
    // opacity.
    if (format == COLOR_MAPPED)
        return colors.value(pixels.u8());
    if (format == RGB_32)
        return pixels.u32();
    const int bits = pixels.u16();
    // Stretches five bits to eight: 31 becomes 255, and 16 becomes 131.
    const auto channel = [bits](int shift) { return (bits >> shift & 31) * 255 / 31; };
    return qRgb(channel(10), channel(5), channel(0));
}

QImage decodeLossless(const QByteArray& body, bool hasAlpha)
{
    ByteReader header(body, Endian::Little);
    const int format = header.u8();
    const QSize size{header.u16(), header.u16()};
    // The header stores the number of colours less one, so 255 means 256.
    const int colorCount = format == COLOR_MAPPED ? header.u8() + 1 : 0;
    if (format < COLOR_MAPPED || format > RGB_32 || size.isEmpty() || qint64(size.width()) * size.height() > MAX_PIXELS)
        throw DecodeError("a bitmap is damaged or too large");

    // Formats 3, 4 and 5 take one, two and four bytes a pixel, hence the shift by 0, 1 or 2.
    const qint64 rowSize = qint64(size.width()) << (format - COLOR_MAPPED);
    // Rows are filled up to a multiple of four bytes: a row of 5 has 3 more.
    const qint64 padding = -rowSize & 3;
    ByteReader pixels(zlib::uncompress(header.rest(), colorCount * 4 + (rowSize + padding) * size.height()));
    if (pixels.remaining() < rowSize * size.height())
        throw EndOfData();

    QList<QRgb> colors(colorCount);
    for (QRgb& color : colors) {
        color = pixels.u24();
        color |= QRgb(hasAlpha ? pixels.u8() : 0xFF) << 24;
    }
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = readPixel(pixels, format, colors) | (hasAlpha ? 0 : ~RGB_MASK);
        pixels.skip(padding);
    }
    return picture;
}

} // namespace

QImage MovieBitmap::decode() const
{
    if (kind != Picture)
        return decodeLossless(data, kind == LosslessWithAlpha);
    const QImage picture = PictureFile(joinedJpeg(tables + data)).read();
    return alpha.isEmpty() ? picture : withAlpha(picture, alpha);
}

} // namespace mirvala
