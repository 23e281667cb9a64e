// Small byte fixtures for what Xvnc never sends, and for what no server should.
#include "ScriptedClient.h"
#include "ServerBytes.h"
#include "rfb/pixels/PixelFormats.h"
#include "runtime/Zlib.h"
#include "support/Testing.h"

#include <QBuffer>
#include <QPainter>

namespace mirvala::test {
namespace {

using namespace VNCConst;

/// Rows of letters for the pure colours, separated by "/".
QString lettersOf(const QImage& picture)
{
    // Only exact colours have a letter. A pixel that is one step off reads "?", so a rounding
    // error or blur fails the comparison.
    const QHash<QRgb, char> letters{
        {0xFF000000, '.'}, {0xFFFF0000, 'R'}, {0xFF00FF00, 'G'}, {0xFF0000FF, 'B'}, {0xFFFFFFFF, 'W'}};
    QStringList rows(picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            rows[y] += letters.value(picture.pixel(x, y), '?');
    }
    return rows.join('/');
}

// In the little-endian 5-5-6 format.
#define RED " 00f8 "
// The bytes c0 07 are 0x07C0: green has the five bits 6 to 10, just below red in bits 11 to 15.
#define GREEN " c007 "
// The bytes 3f 00 are 0x003F: blue has the low six bits, one more than the others, so its full
// value is 63 where theirs is 31.
#define BLUE " 3f00 "
#define WHITE " ffff "

const QByteArray FOUR_COLOURS = update({0, 0, 2, 2}, ENCODING_RAW, hex(RED GREEN BLUE WHITE));

// The head holds the control byte and whatever precedes the data, such as a filter number or a
// palette. Nothing is put between the two, so the data must bring its own length.
QByteArray tight(const QRect& area, const char* head, const QByteArray& data = {})
{
    return update(area, ENCODING_TIGHT, hex(head) + data);
}

// Each call starts a new zlib stream. To use a stream number twice in one connection, the second
// rectangle has to reset it, as control byte 01 does for stream 0; otherwise one Deflater must
// supply both chunks.
QByteArray deflated(const QByteArray& data)
{
    return Deflater().chunk(data);
}

struct Viewer : ScriptedClient {
    explicit Viewer(QSize size, int depth = 16)
    {
        setColorDepth(depth);
        // A viewer reads no handshake that would tell it a size, so the screen's size is given
        // here, before the start.
        initViewer({{0, 0}, size});
        start(RFBRole::Viewer);
    }

    // A connection that has ended has no screen, and the word returned for it can't be mistaken
    // for a picture.
    QString letters() const { return screen() ? lettersOf(screen()->picture()) : "disconnected"; }

    // Needs a live connection, since the screen is used unchecked. The cursor is painted on a
    // copy, so one check leaves no trace in the next.
    QString lettersWithCursor() const
    {
        QImage picture = screen()->picture();
        QPainter painter(&picture);
        screen()->cursor().paint(painter);
        return lettersOf(picture);
    }
};

TEST(Decoding, DrawsEveryEncodingHoweverTheBytesAreCut)
{
    // Rectangles that reach past the screen are read in full but drawn only inside it: 2x2 at
    // (3,2) leaves just its first pixel. The overlapping copy must take its source before writing:
    // the W of (1,1) arrives at (2,2) although an R replaces it at (1,1).
    const struct {
        const char* what;
        // Hextile colours last from tile to tile within a rectangle: 17 pixels make two tiles, and
        // the second, with flag 08 alone, reuses red and green. A new rectangle forgets them, so
        // the gap between B and W is black, not red.
        QByteArray bytes;
        // In the gradient case the last pixel is predicted as red + red - red. Its difference,
        // 0x083F, adds 1 to a red of 31, which wraps to 0, and 63 to blue, which gives B.
        QString picture;
        // Decides how many bytes a pixel takes: one index at 8, two bytes at 16 and four at 24,
        // where Tight sends only red, green and blue.
        int depth = 16;
    } cases[] = {
        {"raw", FOUR_COLOURS, "RG../BW../...."},
        {"raw, clipped", update({3, 2, 2, 2}, ENCODING_RAW, hex(RED GREEN BLUE WHITE)), "..../..../...R"},
        {"raw, 32 bits", update({0, 0, 2, 1}, ENCODING_RAW, hex("0000ff00 ff000080")), "RB../..../....", 24},
        {"colour map", hex("01 00 00ff 0002 ff12 0034 0056 ffff ffff ffff") + update({0, 0, 2, 1}, 0, hex("ff 07")),
         "R.../..../....", 8},
        {"overlapping copy", FOUR_COLOURS + update({1, 1, 2, 2}, ENCODING_COPYRECT, hex("0000 0000")),
         "RG../BRG./.BW."},
        {"copy from partly outside",
         tight({0, 0, 4, 3}, "80" RED) + tight({3, 2, 1, 1}, "80" BLUE) +
             update({0, 0, 3, 3}, ENCODING_COPYRECT, hex("0003 0002")),
         "BRRR/RRRR/RRRB"},
        {"RRE, clipped to its rectangle",
         update({1, 0, 2, 2}, ENCODING_RRE, hex("00000001" RED BLUE "0001 0001 ffff ffff")), ".RR./.RB./...."},
        {"Hextile carries colours on",
         update({0, 0, 17, 1}, ENCODING_HEXTILE, hex("0e" RED GREEN "01 10 00  08 01 00 00")) +
             update({0, 1, 3, 1}, ENCODING_HEXTILE, hex("18 02" BLUE "00 00" WHITE "20 00")) +
             update({0, 2, 0, 1}, ENCODING_HEXTILE),
         "RGRR/B.W./...."},
        {"Tight, too short for zlib", tight({0, 0, 2, 2}, "00" RED GREEN BLUE WHITE), "RG../BW../...."},
        {"Tight, copy filter", tight({0, 0, 2, 3}, "50 00", deflated(hex(RED RED GREEN GREEN BLUE BLUE))),
         "RR../GG../BB.."},
        {"Tight, two colours", tight({0, 0, 9, 2}, "40 01 01" RED BLUE "a0 80 50 00"), "BRBR/RBRB/...."},
        {"Tight, one colour", tight({0, 0, 2, 1}, "40 01 00" GREEN "00 09"), "G.../..../...."},
        {"Tight, gradient", tight({0, 0, 2, 2}, "40 02" RED "0000 0000 3f08"), "RR../RB../...."},
        {"Tight, three bytes of four", tight({0, 0, 4, 1}, "80 00ff00") + tight({0, 1, 1, 1}, "00 0000ff"),
         "GGGG/B.../....", 24},
        {"Tight, reset",
         tight({0, 0, 2, 3}, "00", deflated(hex(RED).repeated(6))) +
             tight({2, 0, 2, 3}, "01", deflated(hex(BLUE).repeated(9))),
         "RRBB/RRBB/RRBB"},
        {"bell, cut text, nothing, bad JPEG",
         hex("02  03 000000 00000002 6869  00 00 0000") + tight({0, 0, 2, 2}, "90 03 010203") + FOUR_COLOURS,
         "RG../BW../...."},
        {"resize", FOUR_COLOURS + update({0, 0, 2, 1}, ENCODING_DESKTOPSIZE), ".."},
        {"resize to the same", FOUR_COLOURS + update({0, 0, 4, 3}, ENCODING_DESKTOPSIZE), "RG../BW../...."},
    };

    for (const auto& fixture : cases) {
        // Pieces of one byte split every length, header and compressed block, so decoding must be
        // able to stop and resume anywhere.
        for (const qsizetype piece : {qsizetype(1), fixture.bytes.size()}) {
            // A new viewer for each run, because zlib streams, colour map and picture would carry
            // over.
            Viewer viewer({4, 3}, fixture.depth);
            for (qsizetype at = 0; at < fixture.bytes.size(); at += piece)
                viewer.receive(fixture.bytes.mid(at, piece));
            EXPECT_EQ(viewer.letters(), fixture.picture) << fixture.what << ", in pieces of " << piece;
        }
    }
}

TEST(Decoding, BadInputEndsTheConnectionBeforeItAllocates)
{
    // The 4x3 screen needs 24 bytes, so 23 inflated bytes are too few and 8 MiB far too many. The
    // huge sizes and counts have no data behind them: the claim alone must be refused, not waited
    // on.
    const std::pair<const char*, QByteArray> cases[] = {
        {"message type", hex("80")},
        {"encoding", update({0, 0, 1, 1}, ENCODING_ZRLE)},
        {"colour map in true colour", hex("01 00 0000 0001 000000000000")},
        {"huge cut text", hex("03 000000 ffffffff")},
        {"huge rectangle", update({0, 0, 65535, 65535}, ENCODING_RAW)},
        {"huge desktop", update({0, 0, 16000, 16000}, ENCODING_DESKTOPSIZE)},
        {"empty desktop", update({0, 0, 0, 5}, ENCODING_DESKTOPSIZE)},
        {"huge cursor", update({0, 0, 4000, 4000}, ENCODING_CURSOR)},
        {"huge RRE count", update({0, 0, 1, 1}, ENCODING_RRE, hex("ffffffff" RED))},
        {"no Hextile subrectangles", update({0, 0, 1, 1}, ENCODING_HEXTILE, hex("08 00"))},
        {"Tight filter", tight({0, 0, 1, 1}, "40 03")},
        {"Tight subencoding", tight({0, 0, 1, 1}, "a0")},
        {"damaged zlib", tight({0, 0, 4, 3}, "00 05 78da ffffff")},
        {"too little inflated", tight({0, 0, 4, 3}, "00", deflated(QByteArray(23, 0)))},
        {"inflation bomb", tight({0, 0, 4, 3}, "00", deflated(QByteArray(8 << 20, 0)))},
    };
    for (const auto& [what, bytes] : cases) {
        Viewer viewer({4, 3});
        viewer.receive(bytes);
        // Nothing settles first, so the screen must be gone by the time receive() returns.
        EXPECT_EQ(viewer.letters(), "disconnected") << what;
    }
}

TEST(Decoding, AJpegNeverCoversWhatCameAfterIt)
{
    QImage white(4, 3, QImage::Format_RGB32);
    white.fill(Qt::white);
    QBuffer jpeg;
    white.save(&jpeg, "jpeg", 100);

    Viewer viewer({4, 3});
    viewer.receive(tight({0, 0, 4, 3}, "90", counted(jpeg.data())) + tight({0, 0, 2, 1}, "80" RED));
    // Gives a JPEG decoded late the time to arrive. Without this wait, one that wrongly covered
    // the red pixels could go unnoticed.
    settle();
    EXPECT_EQ(viewer.letters(), "RRWW/WWWW/WWWW");
}

TEST(Decoding, TheScreenRefreshesOncePerUpdate)
{
    Viewer viewer({4, 3});
    viewer.receive(hex("00 00 0002  0000 0000 0001 0001 00000007 80" RED));
    // Attached between the two rectangles of one update. Had the first been announced on its own,
    // the area recorded below would lack it.
    Recorder refreshes(*viewer.screen(), VNCScreen::REFRESHED);
    viewer.receive(hex("0002 0001 0001 0001 00000007 80" RED));
    ASSERT_EQ(refreshes.size(), 1u);
    // The bounds of both single pixels, (0,0) and (2,1), hence 3 wide and 2 high.
    EXPECT_EQ(refreshes[0], QRect(0, 0, 3, 2));
}

TEST(Decoding, TheCursorKeepsItsHotSpotAndInvertsWhenItIsWhite)
{
    Viewer viewer({4, 1});
    viewer.receive(tight({0, 0, 4, 1}, "80" WHITE) + update({2, 0, 0, 0}, ENCODING_CURSOR_POS));
    EXPECT_EQ(viewer.lettersWithCursor(), "WWWW");

    // The pointer is at x = 2 and the hot spot at 1, so the shape starts at x = 1. Mask c0 shows
    // the first two pixels and hides the blue one.
    viewer.receive(update({1, 0, 3, 1}, ENCODING_CURSOR, hex(RED GREEN BLUE "c0")));
    EXPECT_EQ(viewer.lettersWithCursor(), "WRGW");
    viewer.receive(update({0, 0, 2, 1}, ENCODING_XCURSOR, hex("ff0000 0000ff 80 c0")));
    EXPECT_EQ(viewer.lettersWithCursor(), "WWBR");
    // Mask 80 leaves only the white pixel visible, and it comes out black against the white
    // screen.
    viewer.receive(update({0, 0, 2, 1}, ENCODING_CURSOR, hex(WHITE RED "80")));
    EXPECT_EQ(viewer.lettersWithCursor(), "WW.W");
    viewer.receive(update({0, 0, 0, 5}, ENCODING_XCURSOR));
    EXPECT_EQ(viewer.lettersWithCursor(), "WWWW");
}

TEST(Decoding, AKeyFrameContinuesTheZlibStreams)
{
    Deflater server;
    const QByteArray pixels = hex(RED GREEN BLUE WHITE).repeated(3);
    const QByteArray first = tight({0, 0, 4, 3}, "20", server.chunk(pixels));
    // Compressed after the first chunk in the same stream, so it has no zlib header and may refer
    // back to those pixels. A decoder that starts here needs the earlier history.
    const QByteArray repeat = tight({0, 0, 4, 3}, "20", server.chunk(pixels));

    ScriptedClient publisher;
    publisher.start(RFBRole::Publisher);
    publisher.receive(handshake({4, 3}) + tight({0, 0, 4, 3}, "00", deflated(pixels)) + first);
    // Fills one pixel and, through the low bit of 81, resets stream 0, which drops that stream
    // from the key frame.
    publisher.receive(tight({0, 0, 1, 1}, "81" RED));
    publisher.requestKeyframe();
    const KeyFrame frame = publisher.socket->keyFrames.value(0);
    // The key lists stream number 2, then the length 0x18, which is 12 pixels of two bytes, then
    // the stream's latest output.
    EXPECT_EQ(zlib::uncompress(frame.key), hex("00000002 00000018") + pixels);

    // Deliberately of another size: the joiner must take 4x3 from the key frame's rectangle.
    Viewer joiner({9, 9});
    joiner.socket->send(ISocket::KEY_FRAME, frame);
    joiner.receive(repeat);
    EXPECT_EQ(joiner.letters(), "RGBW/RGBW/RGBW");

    // In turn: data that does not uncompress, a stream number beyond the last one, 3, and a length
    // of 9 with one byte behind it.
    for (const QByteArray& key : {QByteArray("no zlib"), zlib::compress(hex("00000004 00000001 00")),
                                  zlib::compress(hex("00000000 00000009 00"))}) {
        Viewer misled({4, 3});
        misled.socket->send(ISocket::KEY_FRAME, {frame.rectangle, key});
        EXPECT_EQ(misled.status(), STATUS_NOT_CONNECTED);
    }
}

TEST(PixelFormats, RoundAndPredictInFiveFiveSix)
{
    const RFBPixelFormat16bpp big(Endian::Big);
    ByteReader pixels(hex("f800 07c0 001f 8420"));
    // Channels are scaled to 255 and rounded to the nearest: blue 31 of 63 gives 125 (7D), red 16
    // of 31 gives 132 (84).
    for (const QRgb expected : {0xFFFF0000, 0xFF00FF00, 0xFF00007D, 0xFF848482})
        EXPECT_EQ(big.readPixel(pixels), expected);

    // The prediction for the last pixel, 248 + 248 - 0, is clamped before the difference of 3 wraps around.
    ByteReader differences(hex("0000 f800 f800 1800"));
    // In five bits: 31 + 31 is clamped to 31, plus 3 is 34, which wraps to 2 and scales to 16
    // (0x10). Unclamped, 65 would wrap to 1.
    EXPECT_EQ(RFBPixelFormatGradient(big).readPixels({2, 2}, differences).pixel(1, 1), 0xFF100000);

    // Seven bits per byte, lowest first, with the top bit announcing another byte; 80 01 is 0 + (1
    // << 7). The third byte gives all eight bits, hence the maximum of 22 bits.
    ByteReader lengths(hex("7f 8001 ffffff"));
    for (const qint64 expected : {127, 128, (1 << 22) - 1})
        EXPECT_EQ(EncodingTight::readCompactLen(lengths), expected);
}

} // namespace
} // namespace mirvala::test
