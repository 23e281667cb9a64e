/*
 * Round-trips a small image through Qt's own encoders, plus one hand-written GIF, to check the
 * size and colour that decodePicture gives back, then feeds it bytes that must yield a null image.
 */
#include "toolkit/PictureData.h"

#include "support/Testing.h"

#include <QBuffer>

namespace mirvala {
namespace {

QByteArray saved(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed save is reported without stopping the test, so the caller still gets whatever bytes
    // were written.
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

TEST(PictureData, ReadsEveryFormatWhetherItsFirstBytesNameItOrNot)
{
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 255));
    // The smallest GIF there is: one transparent pixel. Qt writes no GIF.
    const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,\x00"
                         "\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;",
                         43);
    const std::pair<QByteArray, QSize> cases[] = {
        {saved(picture, "PNG"), {6, 4}},
        {saved(picture, "JPEG"), {6, 4}},
        {saved(picture, "BMP"), {6, 4}},
        {saved(picture, "PPM"), {6, 4}},
        {gif, {1, 1}},
    };
    // A null image has size 0x0, so a failed decode fails here too.
    for (const auto& [bytes, size] : cases)
        EXPECT_EQ(decodePicture(bytes).size(), size) << bytes.left(8).toHex().toStdString();
    // Only a lossless format can be held to the exact colour; (5, 3) is the last pixel of the 6x4
    // picture.
    EXPECT_EQ(decodePicture(saved(picture, "PNG")).pixelColor(5, 3), QColor(0, 128, 255));
}

TEST(PictureData, BytesThatAreNoPictureGiveANullImage)
{
    // The second and third inputs open as a PNG and a BMP do, so a matching start alone must not
    // pass for a picture.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\x89PNG\r\n\x1a\n broken"),
                                    QByteArray("BM, not a bitmap"), QByteArray("<html>Not found</html>")})
        EXPECT_TRUE(decodePicture(bytes).isNull()) << bytes.toStdString();
}

} // namespace
} // namespace mirvala
