// Decoding a Tight stream costs little more than inflating its data and copying its pixels once.
#include "../tests/rfb/ScriptedClient.h"
#include "rfb/relay/FMSSocket.h"
#include "support/Bench.h"
#include "support/LocalServers.h"
#include "support/Testing.h"
#include "support/XDesktop.h"

#include <zlib.h>

namespace mirvala::bench {
namespace {

using namespace test;

const QSize DESKTOP(1920, 1080);
constexpr int SLIDES = 20;

// A failure here means that there is nothing valid to compare, so it ends the run through the
// handler in main() instead of counting as a missed target.
void require(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(what);
}

/// Everything that Xvnc sends during a slide show, in the pieces in which it comes through the media server.
QByteArrayList recordSlideShow()
{
    LocalServers servers;
    config().mediaServerAddr = LOOPBACK;
    config().mediaServerPort = servers.media().port();
    XDesktop desktop(DESKTOP);

    // The socket's own listener adds each piece of bytes in the order of arrival, so the list
    // keeps the boundaries that decode() later replays and its join is the whole stream.
    QByteArrayList pieces;
    VNCClient publisher([&](const QString& url, const QString& stream, RFBRole role) {
        auto socket = std::make_unique<FMSSocket>(url, stream, role);
        socket->listen(ISocket::DATA, socket.get(), [&](const QByteArray& bytes) { pieces += bytes; });
        return socket;
    });
    useUsualSettings(publisher);
    publisher.useRemoteCursor = false;
    // collectRectangle() refuses JPEG, so the recording has to come without it.
    publisher.setJpegCompression(-1);
    publisher.connect(RFBRole::Publisher);

    for (int number = 1; number <= SLIDES; ++number) {
        const QImage picture = slide(DESKTOP, number);
        desktop.draw(picture);
        // The next slide is drawn only once this one has arrived, so that every slide is in the
        // recording and the stream ends with the last one, against which decode() checks its
        // result.
        require(waitUntil([&] {
                    return publisher.screen() && difference(publisher.screen()->picture(), picture) <= TOLERANCE_16_BIT;
                }),
                "the shared picture does not match the desktop");
    }
    return pieces;
}

/// The least that any decoder must do.
struct BareWork {
    struct Chunk {
        int stream;
        QByteArray bytes;
    };
    std::vector<Chunk> chunks;
    std::vector<QRect> rectangles;
};

// Notes a rectangle's area and, if its data is compressed, the chunk to inflate. It must consume
// exactly the bytes of one rectangle, or all that follows is misread. A fill, 0x80, carries a
// single two-byte pixel and no chunk, but its area still counts for the copy.
void collectRectangle(ByteReader& input, BareWork& work)
{
    const QRect area = work.rectangles.emplace_back(readRectangle(input));
    require(input.i32() == VNCConst::ENCODING_TIGHT, "a rectangle is not in Tight");
    const int control = input.u8();
    if (control == 0x80)
        return input.skip(2);
    require((control & 0x8F) == 0, "a rectangle has JPEG or resets a stream");

    // Computes the size before compression. Plain pixels take two bytes each; a palette takes one
    // byte per pixel, or with two colours one bit, each row padded to a whole byte. An area of 10
    // x 3 in two colours has 2 bytes a row, so 6 in all.
    int size = 2 * area.width() * area.height();
    if (control & 0x40 && input.u8() == 1) {
        const int colours = input.u8() + 1;
        input.skip(2 * colours);
        size = (colours == 2 ? (area.width() + 7) / 8 : area.width()) * area.height();
    }
    // Tight sends fewer than 12 bytes uncompressed and without a length. Otherwise bits 4 and 5 of
    // the control byte choose the zlib stream: 0x50 names stream 1 and an explicit filter.
    if (size < 12)
        input.skip(size);
    else
        work.chunks.push_back({control >> 4 & 3, input.bytes(EncodingTight::readCompactLen(input))});
}

BareWork collectWork(const QByteArray& stream)
{
    constexpr int BEFORE_NAME = 12 + 2 + 4 + 20;
    ByteReader input(stream);
    // The first 38 bytes are the handshake up to the length of the desktop's name; that length and
    // the name itself go next.
    input.skip(BEFORE_NAME);
    input.skip(input.u32());

    BareWork work;
    while (!input.atEnd()) {
        // Reads the message type and its padding byte at once; zero is a framebuffer update.
        require(input.u16() == 0, "a message is no update");
        for (int count = input.u16(); count > 0; --count)
            collectRectangle(input, work);
    }
    return work;
}

double inflateAndCopy(BareWork& work)
{
    QImage source(DESKTOP, QImage::Format_RGB32);
    QImage target(DESKTOP, QImage::Format_RGB32);
    // Filling both pictures writes to their memory before the stopwatch starts, so the first touch
    // of their pages is not timed.
    source.fill(1);
    target.fill(0);
    std::vector<Bytef> inflated(source.sizeInBytes());

    return millisecondsOf([&] {
        // Zeroed structures make zlib use its default allocator. Each stream keeps its history
        // from chunk to chunk, so the chunks must go in recorded order, and every run starts with
        // four new streams.
        std::array<z_stream, 4> streams{};
        for (z_stream& stream : streams)
            inflateInit(&stream);
        for (auto& [number, bytes] : work.chunks) {
            z_stream& stream = streams[number];
            stream.next_in = reinterpret_cast<Bytef*>(bytes.data());
            stream.avail_in = bytes.size();
            // Each chunk overwrites the one before. The buffer has four bytes for every pixel of
            // the desktop, twice what a full-screen chunk of 16-bit pixels needs.
            stream.next_out = inflated.data();
            stream.avail_out = inflated.size();
            require(inflate(&stream, Z_SYNC_FLUSH) == Z_OK, "zlib rejects a chunk");
        }
        for (z_stream& stream : streams)
            inflateEnd(&stream);

        for (const QRect& area : work.rectangles) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                std::copy_n(rowOf(source, y) + area.x(), area.width(), rowOf(target, y) + area.x());
        }
    });
}

double decode(const QByteArrayList& pieces, const QImage& lastSlide)
{
    // A new client for each run, since the recording begins with the handshake and with fresh zlib
    // streams. Comparing the pictures stays outside the timed part.
    ScriptedClient client;
    client.start(RFBRole::Publisher);
    const double time = millisecondsOf([&] {
        for (const QByteArray& piece : pieces)
            client.receive(piece);
    });
    require(client.screen() && difference(client.screen()->picture(), lastSlide) <= TOLERANCE_16_BIT,
            "the decoded picture is wrong");
    return time;
}

} // namespace

void run()
{
    const QByteArrayList pieces = recordSlideShow();
    const QImage lastSlide = slide(DESKTOP, SLIDES);
    BareWork work = collectWork(pieces.join());

    expectRatio({QString("decoding %1 slides of 1920x1080").arg(SLIDES),
                 medianOf(11, [&] { return decode(pieces, lastSlide); })},
                {"zlib and one copy of the pixels", medianOf(11, [&] { return inflateAndCopy(work); })}, 3, "ms");
}

} // namespace mirvala::bench
