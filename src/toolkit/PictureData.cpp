#include "toolkit/PictureData.h"

#include <QBuffer>
#include <QImageReader>

#include <array>
#include <utility>

namespace mirvala {

// Unless it is told to trust the format it is given, Qt loads every image plug-in to ask it whether it reads the
// bytes, even a PNG, which it reads itself: a tenth of the desktop's start for one logo. The common formats are known
// by their first bytes and read as such; the rest are still asked about.
QImage decodePicture(const QByteArray& data)
{
    static constexpr std::array<std::pair<QByteArrayView, const char*>, 5> SIGNATURES{{
        {"\x89PNG\r\n\x1a\n", "PNG"},
        {"\xff\xd8\xff", "JPEG"},
        {"GIF87a", "GIF"},
        {"GIF89a", "GIF"},
        {"BM", "BMP"},
    }};
    for (const auto& [signature, format] : SIGNATURES) {
        if (data.startsWith(signature)) {
            QBuffer bytes;
            bytes.setData(data);
            bytes.open(QIODevice::ReadOnly);
            QImageReader reader(&bytes, format);
            reader.setAutoDetectImageFormat(false);
            if (QImage image = reader.read(); !image.isNull())
                return image;
            break;
        }
    }
    return QImage::fromData(data);
}

} // namespace mirvala
