#include "classroom/documents/formats/PictureFile.h"

#include "runtime/Bytes.h"

#include <cmath>

namespace mirvala {
namespace {

/// The most that is ever decoded: a larger picture is read at a reduced size.
constexpr qint64 MAX_PIXELS = 32'000'000;
/// JPEG and PNG are reduced while they are decoded, a few rows at a time, so a photo from a phone or a scan may be
/// larger than what is decoded; beyond this the reading alone would take too long.
constexpr qint64 MAX_REDUCIBLE_PIXELS = 256'000'000;

qint64 pixelsOf(QSize size)
{
    return qint64(size.width()) * size.height();
}

// The decoder fills a cut-off photo with grey and calls it read, so the end marker is looked for behind the headers.
// Nothing in the coded image data looks like a marker, but a thumbnail in the headers has an end marker of its own.
// Headers that cannot be walked are left to the decoder, which reads past stray bytes between them.
bool isWholeJpeg(const QByteArray& bytes)
{
    qsizetype at = 2;
    while (at + 4 <= bytes.size() && uchar(bytes[at]) == 0xFF) {
        const uchar marker = uchar(bytes[at + 1]);
        if (marker == 0xDA)
            return bytes.indexOf("\xFF\xD9", at) >= 0;
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        at += 2 + (uchar(bytes[at + 2]) << 8 | uchar(bytes[at + 3]));
    }
    return at < bytes.size();
}

// The decoder reduces a PNG a row at a time only when it is stored row after row in 8-bit colour; any other is
// decoded whole, and one of 16 bits a channel in colour takes twice the room.
qint64 maxPixelsOf(const QByteArray& format, const QByteArray& bytes)
{
    if (format == "jpeg")
        return MAX_REDUCIBLE_PIXELS;
    if (format != "png" || bytes.size() < 29)
        return MAX_PIXELS;
    const int bits = uchar(bytes[24]);
    const int colours = uchar(bytes[25]);
    const bool isInterlaced = bytes[28] != 0;
    if (bits == 8 && (colours == 2 || colours == 6) && !isInterlaced)
        return MAX_REDUCIBLE_PIXELS;
    return bits == 16 && colours != 0 ? MAX_PIXELS / 2 : MAX_PIXELS;
}

} // namespace

QByteArray PictureFile::formatOf(const QByteArray& bytes)
{
    static constexpr std::pair<const char*, const char*> signatures[] = {
        {"\x89PNG", "png"}, {"\xFF\xD8", "jpeg"}, {"GIF8", "gif"}, {"BM", "bmp"}};
    for (const auto& [signature, format] : signatures) {
        if (bytes.startsWith(signature))
            return format;
    }
    return {};
}

PictureFile::PictureFile(const QByteArray& bytes)
{
    const QByteArray format = formatOf(bytes);
    if (format.isEmpty())
        throw DecodeError("not a picture");

    m_buffer.setData(bytes);
    m_reader.setDevice(&m_buffer);
    m_reader.setFormat(format);
    m_reader.setAutoDetectImageFormat(false);
    m_reader.setAutoTransform(true);

    const QSize pixels = m_reader.size();
    if (pixels.isEmpty() || (format == "jpeg" && !isWholeJpeg(bytes)))
        throw DecodeError("the picture is damaged");
    if (pixelsOf(pixels) > maxPixelsOf(format, bytes))
        throw DecodeError("the picture has too many pixels to be shown");
}

QSize PictureFile::size() const
{
    const bool isTurned = m_reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    return isTurned ? m_reader.size().transposed() : m_reader.size();
}

// The reader reduces the picture as it is stored, before turning it upright.
QImage PictureFile::read(QSize size)
{
    const QSize stored = m_reader.size();
    const bool isTurned = m_reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    QSize decoded = size.isEmpty() ? stored : isTurned ? size.transposed() : size;
    if (pixelsOf(decoded) > MAX_PIXELS) {
        const double factor = std::sqrt(double(MAX_PIXELS) / pixelsOf(decoded));
        decoded = QSize(std::max(int(decoded.width() * factor), 1), std::max(int(decoded.height() * factor), 1));
    }
    m_reader.setScaledSize(decoded == stored ? QSize() : decoded);

    const QImage picture = m_reader.read();
    if (picture.isNull())
        throw DecodeError("the picture is damaged");
    if (size.isEmpty() || picture.size() == size)
        return picture;
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace mirvala
