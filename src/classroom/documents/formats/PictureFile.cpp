#include "classroom/documents/formats/PictureFile.h"

#include "runtime/Bytes.h"

namespace mirvala {
namespace {

constexpr qint64 MAX_PIXELS = 32'000'000;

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
    if (pixels.isEmpty() || qint64(pixels.width()) * pixels.height() > MAX_PIXELS)
        throw DecodeError("the picture is damaged or too large");
}

QSize PictureFile::size() const
{
    const bool isTurned = m_reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    return isTurned ? m_reader.size().transposed() : m_reader.size();
}

QImage PictureFile::read(QSize size)
{
    const QImage picture = m_reader.read();
    if (picture.isNull())
        throw DecodeError("the picture is damaged");
    return size.isEmpty() ? picture : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace mirvala
