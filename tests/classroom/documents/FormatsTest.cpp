// Movie files, presentation packages and paged files, as they come from outside.
#include "SampleFiles.h"
#include "classroom/documents/formats/BitmapMovie.h"
#include "classroom/documents/formats/MovieFile.h"
#include "classroom/documents/formats/PagedFile.h"
#include "classroom/documents/formats/PictureFile.h"
#include "support/Testing.h"

#include <QImageWriter>
#include <QProcess>
#include <QtEndian>

#include <zlib.h>

namespace mirvala::test {
namespace {

// Feeds movie, presentation, picture and paged-file readers with bytes built in memory or written
// by Qt and ffmpeg, then checks what they return. Input that is cut, damaged, oversized or of an
// unaccepted kind has to end in a DecodeError, and for pictures the message must also name the
// right reason. An ffmpeg movie goes through MovieFile::rewrite before BitmapMovie turns it into
// frames counted from 1. PagedFile::open gets bytes and no file name, and its pages have a size of
// their own, which the tests multiply by a zoom to ask render for pixels. The PNG helpers near the
// end build files whose header can claim a size the data does not have.
constexpr QRgb RED = 0xFFFF0000, GREEN = 0xFF00FF00;
// The first two bytes are a little-endian record header, 0x1144, which is tag 69 shifted left by
// six plus a length of 4. The four bytes after it are the flags, and the two constants differ only
// in bit 0x08.
const QByteArray FLAGGED = hex("4411 08000000");
const QByteArray UNFLAGGED = hex("4411 00000000");

TEST(MovieFile, OldVersionsBecomeVersion9WithTheFlag)
{
    // The payload starts with bytes that look like an unflagged record. A rewrite that searched
    // for the pattern instead of walking from tag to tag would change them. At 106 bytes the
    // payload is also too long for the six-bit length, so the 32-bit length form has to be stepped
    // over.
    const QByteArray longTag = movieTag(77, UNFLAGGED + QByteArray(100, 'x'));
    // Version 6 gains the flagged record in front, while 8 changes only its number. An existing
    // record is changed in place, and 0x19 already contains 0x08, so it stays. The header 7f13
    // announces a 32-bit length, here ffffffff, which runs past the end, so the record behind it
    // is left alone. 4011 is tag 69 with length 0 and has no byte to hold the flag. Version 11
    // keeps its number and its tags.
    const struct {
        int version;
        QByteArray tags;
        int newVersion;
        QByteArray newTags;
    } cases[] = {
        {6, longTag, 9, FLAGGED + longTag},
        {8, longTag, 9, longTag},
        {9, longTag + UNFLAGGED, 9, longTag + FLAGGED},
        {10, hex("4411 19000000"), 9, hex("4411 19000000")},
        {10, hex("7f13 ffffffff") + UNFLAGGED, 9, hex("7f13 ffffffff") + UNFLAGGED},
        {9, hex("4011"), 9, hex("4011")},
        {11, UNFLAGGED, 11, UNFLAGGED},
    };
    for (const auto& each : cases) {
        for (const bool compressed : {false, true}) {
            // The expected file is built without the compression argument, so a compressed and a
            // plain input must both give the same bytes.
            EXPECT_EQ(MovieFile::rewrite(movieFile(each.version, each.tags, compressed)),
                      movieFile(each.newVersion, each.newTags));
        }
    }
}

TEST(MovieFile, TheBodyFollowsARectangleOfAnySize)
{
    // The top five bits of the byte after the 8-byte header tell how many bits each of the
    // rectangle's four values takes. With 15, that is 5 + 4 * 15 = 65 bits, rounded up to 9 bytes.
    // Four more bytes for frame rate and frame count give 8 + 9 + 4 = 21. With 0, the rectangle
    // still fills one byte, which gives 13.
    for (const auto& [bits, position] : {std::pair{15, 21}, {11, 19}, {0, 13}})
        EXPECT_EQ(MovieFile::getBodyPosition("FWS6SIZE" + QByteArray(20, char(bits << 3))), position);
}

TEST(MovieFile, ShortDamagedAndSwollenFilesAreErrors)
{
    // The last file is small, because zeros compress well, but its body inflates to at least
    // DEFAULT_LIMIT bytes. Version 11 would otherwise pass with its tags untouched, so only the
    // size can cause the refusal.
    for (const QByteArray& file : {QByteArray(), movieFile(6, {}).left(20), movieFile(6, {}, true).chopped(5),
                                   movieFile(11, QByteArray(zlib::DEFAULT_LIMIT, '\0'), true)})
        EXPECT_THROW(MovieFile::rewrite(file), DecodeError);
}

TEST(BitmapMovie, ShowsWhatFfmpegWrites)
{
    QProcess ffmpeg;
    // "-y": a run before this one in the same process left the file, and ffmpeg would ask whether to overwrite it.
    ffmpeg.start("ffmpeg",
                 {"-y", "-f", "lavfi", "-i", "color=blue:160x120:5,drawbox=w=80:c=red:t=fill:enable='eq(n,2)'",
                  "-frames", "3", "-c:v", "mjpeg", scratchPath("movie.swf")});
    // The wait is in milliseconds, so two minutes. It also returns false when ffmpeg cannot be
    // started, which stops the test before it reads the movie.
    ASSERT_TRUE(ffmpeg.waitForFinished(120'000));

    const BitmapMovie movie = BitmapMovie::read(MovieFile::rewrite(readFile(scratchPath("movie.swf"))));
    EXPECT_EQ(std::tuple(movie.size, movie.frameRate, movie.frames.size()), std::tuple(QSizeF(160, 120), 5.0, 3));
    // The filter counts frames from 0 and draws its box at n = 2, which is frame 3 for render. At
    // twice the movie's size the 80-pixel box covers x below 160, so x = 100 lies inside it and x
    // = 300 outside. Frame 2 must still be blue at the place that turns red in frame 3. The limits
    // are loose because JPEG does not keep colours exactly.
    EXPECT_GT(qBlue(movie.render(2, {320, 240}).pixel(100, 200)), 200);
    EXPECT_GT(qRed(movie.render(3, {320, 240}).pixel(100, 200)), 200);
    EXPECT_GT(qBlue(movie.render(3, {320, 240}).pixel(300, 200)), 200);
}

TEST(BitmapMovie, RefusesWhatWouldShowAsBlankPages)
{
    EXPECT_EQ(BitmapMovie::read(movieFile(9, movieFrame(0x123456))).render(1, {9, 9}).pixel(4, 4), 0xFF123456);

    // Defines character 9 as a shape with one plain red fill and no bitmap; the next record places
    // that character at depth 2.
    const QByteArray solidShape = movieTag(2, hex("0900 00 01 00 ff0000 00"));
    const QByteArray placeIt = movieTag(26, hex("02 0200 0900"));
    // The cases are no tags at all, a frame with code but no picture, a bitmap frame followed by
    // one that adds the plain shape, and a frame cut short. The third shows that one readable
    // frame does not save a movie whose next frame cannot be drawn.
    for (const QByteArray& tags : {QByteArray(), movieTag(82, "code") + movieTag(1),
                                   movieFrame(0) + solidShape + placeIt + movieTag(1), movieFrame(0).chopped(9)})
        EXPECT_THROW(BitmapMovie::read(movieFile(9, tags)), DecodeError);
}

TEST(MovieBitmap, ReadsEachLosslessFormWithItsRowPadding)
{
    // Each picture is 1 wide and 2 high, with rows padded to four bytes. In the first case the
    // size byte 01 means two palette colours; the rows after them hold index 0 and index 1, so the
    // lower pixel is 102030. Palette entries with alpha store it last, while form 05 stores it
    // first. In form 04, 7c00 has all five red bits set, which must widen to FF.
    const std::tuple<MovieBitmap::Kind, const char*, const char*, QRgb> cases[] = {
        {MovieBitmap::Lossless, "03 0100 0200 01", "000000 102030 00000000 01000000", 0xFF102030},
        {MovieBitmap::LosslessWithAlpha, "03 0100 0200 00", "10203080 00000000 00000000", 0x80102030},
        {MovieBitmap::Lossless, "04 0100 0200", "00000000 7c000000", 0xFFFF0000},
        {MovieBitmap::LosslessWithAlpha, "05 0100 0200", "00000000 80102030", 0x80102030},
    };
    // Pixel (0, 1) lies in the second row, so a decoder that did not skip the padding of the first
    // would look for it in the wrong place.
    for (const auto& [kind, header, pixels, expected] : cases)
        EXPECT_EQ((MovieBitmap{kind, hex(header) + zlib::compress(hex(pixels))}.decode().pixel(0, 1)), expected);
    // The header claims 65535 by 65535 pixels, about 17 GB at four bytes each, while the data
    // inflates to a single byte.
    EXPECT_THROW((MovieBitmap{MovieBitmap::Lossless, hex("05 ffff ffff") + zlib::compress("x")}.decode()), DecodeError);
}

TEST(PresentationPackage, HasItsDocumentedLayoutAndRefusesAnyOther)
{
    const PresentationPackage package{5, {720, 540}, {{"A", true, {"GIF8"}}}};
    // Numbers are big-endian: 02d0 is 720 and 021c is 540. The text "A" has a two-byte length in
    // front, and the picture's bytes have a four-byte one.
    const QByteArray file = "MVPR" + hex("05 02d0 021c 0001  0001 41 01 0001 00000004") + "GIF8";
    EXPECT_EQ(package.write(), file);
    EXPECT_EQ(PresentationPackage::read(file), package);

    // "<svg" is as long as "GIF8", so every length still fits and only the content can be refused.
    // Position 4 is the byte after "MVPR", changed here from 5 to 7.
    for (const QByteArray& damaged : {file.chopped(1), QByteArray(file).replace("GIF8", "<svg"),
                                      QByteArray(file).replace(4, 1, "\7"), presentation(6, {}).write()})
        EXPECT_THROW(PresentationPackage::read(damaged), DecodeError);
}

TEST(PagedFile, GoesByContentAndTakesNoPictureThatCouldReferToOthers)
{
    EXPECT_EQ(PagedFile::open(pdfFile(3))->pageSizes(), QList<QSizeF>(3, {400, 600}));
    // The longer side becomes 840 and the other follows in proportion: 840 * 840 / 1680 = 420.
    EXPECT_EQ(PagedFile::open(pictureFile(0, {1680, 840}, "JPEG"))->pageSizes(), QList<QSizeF>(1, {840, 420}));
    for (const QByteArray& file : {QByteArray(), pdfFile(1).left(200), movieFile(9, movieFrame(0)),
                                   QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='9' height='9'/>")})
        EXPECT_THROW(PagedFile::open(file), DecodeError);
}

// A banner far wider than tall gets a page of the smallest height, and keeps its own shape on it.
TEST(PagedFile, AStripOfAPictureIsNotStretchedToThePage)
{
    const std::shared_ptr<PagedFile> file = PagedFile::open(pictureFile(0, {6000, 40}, "PNG"));
    const QSizeF page = file->pageSize(1);
    // In proportion the page would be 40 * 840 / 6000 = 5.6 high, so the height is raised to 16.
    // At four times the size the picture takes about 22 of the 64 rows, from 21 to 43. Rows 1 and
    // 62 therefore fall in the white margins and row 32 in the picture.
    ASSERT_EQ(page, QSizeF(840, 16));
    const QImage shown = file->render(1, (page * 4).toSize());
    ASSERT_EQ(shown.size(), QSize(3360, 64));
    EXPECT_EQ(shown.pixelColor(1680, 1), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(1680, 62), QColor(Qt::white));
    EXPECT_NE(shown.pixelColor(1680, 32), QColor(Qt::white));
}

// A till receipt or a banner far longer than wide gets a page of the smallest width or height, and keeps its own
// shape on it: across the page's middle, with white on both sides, and its words where they are drawn.
TEST(PagedFile, AStripOfAPdfIsNotStretchedToThePage)
{
    for (const QSizeF points : {QSizeF(14400, 100), QSizeF(100, 14400)}) {
        const bool across = points.width() > points.height();
        QBuffer bytes;
        bytes.open(QIODevice::WriteOnly);
        QPdfWriter writer(&bytes);
        // At 72 dots per inch one painter unit is one point, so the coordinates below can be
        // compared with the page size directly.
        writer.setResolution(72);
        writer.setPageLayout({QPageSize(points, QPageSize::Point), QPageLayout::Portrait, {}});
        QPainter painter(&writer);
        painter.fillRect(QRectF({}, points), Qt::red);
        painter.setFont(QFont("Liberation Sans", 20));
        const QPointF word = across ? QPointF(7000, 60) : QPointF(20, 7000);
        painter.drawText(word, "Total");
        // Ending the painter finishes the PDF; until then the buffer does not hold a complete
        // file.
        painter.end();

        const std::shared_ptr<PagedFile> file = PagedFile::open(bytes.data());
        const QSizeF page = file->pageSize(1);
        // The long side shrinks from 14400 to 2000, which would leave 100 * 2000 / 14400 = 13.9
        // for the short one, so that is raised to 16.
        ASSERT_EQ(page, across ? QSizeF(2000, 16) : QSizeF(16, 2000));
        const QImage shown = file->render(1, (page * 4).toSize());
        ASSERT_EQ(shown.size(), (page * 4).toSize());
        // Swaps the coordinates for the upright strip, so that the same checks serve both
        // directions.
        const auto at = [&](int along, int side) {
            return across ? shown.pixelColor(along, side) : shown.pixelColor(side, along);
        };
        EXPECT_EQ(at(4000, 1), QColor(Qt::white)) << across;
        EXPECT_EQ(at(4000, 62), QColor(Qt::white)) << across;
        EXPECT_NE(at(4000, 32), QColor(Qt::white)) << across;

        const QString text = file->text(1);
        ASSERT_TRUE(text.contains("Total")) << across;
        const QList<QRectF> boxes = file->passage(1, text.indexOf("Total"), 5).boxes;
        ASSERT_FALSE(boxes.isEmpty()) << across;
        // The strip is 2000 / 144 = 13.9 wide, so about 1.06 is left on either side of it. Word
        // boxes have to lie within the strip, which shows that text positions are moved by the
        // same margin as the picture.
        const QRectF strip =
            QRectF({}, page).marginsRemoved(across ? QMarginsF(0, (16 - 2000 / 144.0) / 2, 0, (16 - 2000 / 144.0) / 2)
                                                   : QMarginsF((16 - 2000 / 144.0) / 2, 0, (16 - 2000 / 144.0) / 2, 0));
        const double scale = 2000 / 14400.0;
        for (const QRectF& box : boxes) {
            EXPECT_TRUE(strip.contains(box)) << across;
            const double along = across ? box.center().x() : box.top();
            // The word is drawn from its left end and its baseline, so 30 and 15 points are rough
            // distances to its middle and its top. The tolerance of 10 page units is 72 points in
            // the PDF.
            EXPECT_NEAR(along, (across ? word.x() + 30 : word.y() - 15) * scale, 10) << across;
        }
    }
}

// However the zoom rounds the pixels of the page, a photo reaches all four of its edges.
TEST(PagedFile, APhotoFillsItsPageToTheEdgesAtEveryZoom)
{
    for (const QSize photo : {QSize(400, 100), QSize(400, 300), QSize(300, 400), QSize(1600, 900)}) {
        const std::shared_ptr<PagedFile> file = PagedFile::open(pictureFile(qRgb(255, 0, 0), photo, "PNG"));
        const QSizeF page = file->pageSize(1);
        for (int percent = 50; percent <= 150; ++percent) {
            // Each side is rounded on its own, so the pixel size seldom has exactly the photo's
            // proportions. Fitting the photo strictly by its shape could then leave a white line
            // along one pair of edges.
            const QSize pixels = (page * percent / 100.0).toSize();
            const QImage shown = file->render(1, pixels);
            ASSERT_EQ(shown.size(), pixels);
            const int right = pixels.width() - 1, bottom = pixels.height() - 1;
            // A gap would run along a whole edge, so the middle of each one is enough to find it.
            for (const QPoint edge :
                 {QPoint(0, bottom / 2), QPoint(right, bottom / 2), QPoint(right / 2, 0), QPoint(right / 2, bottom)})
                EXPECT_NE(shown.pixelColor(edge), QColor(Qt::white))
                    << photo.width() << "x" << photo.height() << " at " << pixels.width() << "x" << pixels.height()
                    << ", pixel " << edge.x() << "," << edge.y();
        }
    }
}

/// A small PNG whose header claims the given size.
// A red PNG in colour, stored row after row or in the seven interlaced passes.
QByteArray redPng(QSize size, int bitsPerChannel, bool isInterlaced)
{
    // A 16-bit channel takes two bytes. The length is given because the text contains zero bytes,
    // at which it would otherwise end.
    const QByteArray pixel = bitsPerChannel == 16 ? QByteArray("\xFF\xFF\0\0\0\0", 6) : QByteArray("\xFF\0\0", 3);
    struct Pass {
        int x, y, dx, dy;
    };
    // Each pass is given by its first column and row and its steps. Without interlacing, one pass
    // visits every pixel.
    const QList<Pass> passes = isInterlaced ? QList<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                          {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                                            : QList<Pass>{{0, 0, 1, 1}};
    QByteArray rows;
    for (const Pass& pass : passes) {
        // Rounds up, to count the pixels at or after the pass's start. For a width of 640 and the
        // second pass it is (640 - 4 + 7) / 8 = 80, and for a width of 4 it is 0.
        const int width = (size.width() - pass.x + pass.dx - 1) / pass.dx;
        const int height = (size.height() - pass.y + pass.dy - 1) / pass.dy;
        // Every row starts with a zero byte, meaning no filter. A pass without columns must write
        // nothing at all, not even these bytes.
        for (int y = 0; width > 0 && y < height; ++y)
            rows += '\0' + pixel.repeated(width);
    }
    const auto chunk = [](const QByteArray& type, const QByteArray& data) {
        QByteArray chunk(4, '\0');
        qToBigEndian<quint32>(data.size(), chunk.data());
        chunk += type + data;
        // The checksum covers the type and the data but not the four length bytes in front.
        const quint32 check = crc32(0, reinterpret_cast<const Bytef*>(chunk.constData() + 4), chunk.size() - 4);
        chunk.resize(chunk.size() + 4);
        qToBigEndian<quint32>(check, chunk.data() + chunk.size() - 4);
        return chunk;
    };
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(size.width(), header.data());
    qToBigEndian<quint32>(size.height(), header.data() + 4);
    header[8] = char(bitsPerChannel);
    header[9] = 2;
    header[12] = char(isInterlaced);
    // qCompress puts its own four-byte length before the zlib stream. PNG expects the bare stream,
    // so those bytes are dropped.
    return "\x89PNG\r\n\x1A\n" + chunk("IHDR", header) + chunk("IDAT", qCompress(rows).mid(4)) + chunk("IEND", {});
}

// Overwrites width and height in a finished 8 by 8 file. The signature, the chunk length and the
// type take 16 bytes, so the sizes are at 16 and 20 and the checksum at 16 + 13 = 29. It is
// computed again over the 17 bytes of type and header, so that the file is refused for its size
// and not for a wrong checksum.
QByteArray claimedPng(QSize size, int bitsPerChannel = 8, bool isInterlaced = false)
{
    QByteArray file = redPng({8, 8}, bitsPerChannel, isInterlaced);
    qToBigEndian<quint32>(size.width(), file.data() + 16);
    qToBigEndian<quint32>(size.height(), file.data() + 20);
    const auto header = reinterpret_cast<const Bytef*>(file.constData() + 12);
    qToBigEndian<quint32>(crc32(0, header, 17), file.data() + 29);
    return file;
}

// A scan or a phone's photo has more pixels than are ever decoded; it is read reduced, in any orientation.
TEST(PictureFile, ALargePhotoIsReadReducedAndAPictureBeyondReadingIsRefusedForWhatItIs)
{
    QByteArray scan;
    {
        QImage picture(10000, 8000, QImage::Format_RGB32);
        picture.fill(GREEN);
        // The painter is a temporary that ends with this statement, so the picture is free to be
        // saved afterwards.
        QPainter(&picture).fillRect(0, 0, 5000, 8000, RED);
        QBuffer file;
        picture.save(&file, "PNG");
        scan = file.data();
    }
    PictureFile reader(scan);
    EXPECT_EQ(reader.size(), QSize(10000, 8000));
    // A tenth of the size puts the border between red and green at column 500, between the two
    // pixels checked.
    const QImage page = reader.read({1000, 800});
    EXPECT_EQ(std::tuple(page.size(), page.pixel(10, 10), page.pixel(990, 10)),
              std::tuple(QSize(1000, 800), RED, GREEN));
    // Whole, the scan would take 10000 * 8000 * 4 = 320 million bytes.
    EXPECT_LE(qint64(PictureFile(scan).read().sizeInBytes()), 128'000'000) << "without a size, no more than the bound";
    EXPECT_EQ(PagedFile::open(scan)->pageSizes(), QList<QSizeF>(1, {840, 672}));

    QBuffer turned;
    {
        QImage picture(400, 200, QImage::Format_RGB32);
        picture.fill(GREEN);
        QPainter(&picture).fillRect(0, 0, 200, 200, RED);
        QImageWriter writer(&turned, "JPEG");
        // The pixels are stored as drawn and only marked as turned, so the reader has to swap
        // width and height and rotate the picture itself.
        writer.setTransformation(QImageIOHandler::TransformationRotate90);
        writer.write(picture);
    }
    ASSERT_EQ(PictureFile(turned.data()).size(), QSize(200, 400));
    const QImage upright = PictureFile(turned.data()).read({100, 200});
    EXPECT_EQ(upright.size(), QSize(100, 200));
    EXPECT_LT(qGreen(upright.pixel(50, 20)), 60) << "the left of the stored picture is the top of the upright one";
    EXPECT_GT(qGreen(upright.pixel(50, 180)), 200);

    const QByteArray photo = pictureFile(RED, {8000, 6000}, "JPEG");
    // A width of 0 must count as damage, not as size. The 5000 by 4000 file has fewer pixels than
    // others that are read, but at four 16-bit channels they need 160 million bytes. Half a photo
    // still has its header, so its size can be read and only the missing pixels give it away.
    const std::pair<QByteArray, std::string> refused[] = {
        {claimedPng({100000, 100000}), "too many pixels"},
        {claimedPng({0, 100}), "damaged"},
        {claimedPng({8000, 6000}, 8, true), "too many pixels"},
        {claimedPng({5000, 4000}, 16, false), "too many pixels"},
        {photo.left(photo.size() / 2), "damaged"},
    };
    for (const auto& [file, reason] : refused) {
        // EXPECT_THROW would not show the message, and the message is what tells the two reasons
        // apart.
        try {
            PictureFile(file).read({840, 630});
            ADD_FAILURE() << "read: " << reason;
        } catch (const DecodeError& error) {
            EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
        }
    }

    // The decoder reduces a PNG only when it is stored row after row in 8-bit colour; others are read whole, within the
    // old bound.
    for (const auto& [bits, isInterlaced] : {std::pair(16, false), std::pair(8, true), std::pair(16, true)}) {
        const QImage page = PictureFile(redPng({640, 480}, bits, isInterlaced)).read({64, 48});
        EXPECT_EQ(std::tuple(page.size(), page.pixel(32, 24)), std::tuple(QSize(64, 48), RED)) << bits;
    }
    {
        // The colour is opaque, but the format has an alpha channel. At 320 million bytes whole,
        // this picture has to be reduced while it is read.
        QImage picture(10000, 8000, QImage::Format_ARGB32);
        picture.fill(RED);
        QBuffer file;
        picture.save(&file, "PNG");
        const QImage page = PictureFile(file.data()).read({100, 80});
        EXPECT_EQ(std::tuple(page.size(), page.pixel(50, 40)), std::tuple(QSize(100, 80), RED)) << "with transparency";
    }
    {
        QImage picture(10000, 8000, QImage::Format_Indexed8);
        picture.setColorTable({RED});
        // Fills with index 0, which the colour table makes red. With a palette the reduced reading
        // does not apply, so this picture is refused although the one above, with as many pixels,
        // is read.
        picture.fill(0);
        QBuffer file;
        picture.save(&file, "PNG");
        try {
            PictureFile(file.data()).read({100, 80});
            ADD_FAILURE() << "a scan in few colours is decoded whole";
        } catch (const DecodeError& error) {
            EXPECT_NE(std::string(error.what()).find("too many pixels"), std::string::npos) << error.what();
        }
    }

    // Stray bytes between the headers, which some writers leave, are read past as the decoder does.
    QByteArray stray = pictureFile(RED, {64, 48}, "JPEG");
    // Two bytes of start marker and two of the first segment's marker come before its length,
    // which counts itself. A length of 16 puts the next marker at 4 + 16 = 20. The casts keep a
    // byte of 0x80 or more from turning negative.
    const qsizetype afterFirstHeader = 4 + (uchar(stray[4]) << 8 | uchar(stray[5]));
    stray.insert(afterFirstHeader, QByteArray(3, '\0'));
    // Static, because a message handler is a plain function pointer and its lambda can capture
    // nothing.
    static QtMessageHandler watching = nullptr;
    // Holds back only the decoder's expected remark about the stray bytes and passes other
    // messages to the handler that was there before.
    watching = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (!message.contains("extraneous bytes"))
            watching(type, context, message);
    });
    const QImage read = PictureFile(stray).read();
    // Puts the earlier handler back before the checks, so that later messages are no longer
    // filtered.
    qInstallMessageHandler(watching);
    EXPECT_EQ(read.size(), QSize(64, 48));
    EXPECT_GT(qRed(read.pixel(32, 24)), 200);
}

} // namespace
} // namespace mirvala::test
