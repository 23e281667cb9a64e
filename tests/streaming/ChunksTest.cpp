/*
 * Checks how RTMP messages are cut into chunks and put together again. Output of toChunks and
 * streams spelled out in hex go through a ChunkReader, and the messages it yields are compared as
 * text, so that a failure shows what differs. The last test feeds it messages that do not end and
 * expects an exception.
 */
#include "streaming/rtmp/Chunks.h"
#include "streaming/FlvFile.h"
#include "support/Testing.h"

namespace mirvala::test {
namespace {

// Single bytes put a break at every possible place, even inside a header. The inner loop is needed
// because one byte can complete several messages, as the end of an aggregate does.
std::vector<RtmpMessage> readByteByByte(const QByteArray& bytes)
{
    ChunkReader reader;
    std::vector<RtmpMessage> messages;
    for (const char byte : bytes) {
        reader.append(QByteArray(1, byte));
        while (auto message = reader.next())
            messages.push_back(*message);
    }
    return messages;
}

QString describe(const std::vector<RtmpMessage>& messages)
{
    QStringList parts;
    for (const RtmpMessage& message : messages) {
        parts << QString("type %1 stream %2 at %3: %4")
                     .arg(int(message.type))
                     .arg(message.streamId)
                     .arg(message.timestamp)
                     .arg(QString(message.payload.toHex()));
    }
    return parts.join("; ");
}

TEST(Chunks, WritesHeadersAndRepeatsAnExtendedTimestampInEveryChunk)
{
    EXPECT_EQ(toChunks({RtmpMessage::Video, 0x0102, hex("aabbcc"), 1}, 2),
              hex("06 000102 000003 09 01000000 aabb c6 cc"));

    // The time does not fit in 24 bits: the header holds ffffff and the real value follows, again
    // in the second chunk, which carries the one byte left of 129.
    const RtmpMessage late{RtmpMessage::Audio, 0x01000000, QByteArray(129, 'x'), 7};
    const QByteArray chunks = toChunks(late, 128);
    EXPECT_TRUE(chunks.startsWith(hex("04 ffffff 000081 08 07000000 01000000")));
    EXPECT_TRUE(chunks.endsWith(hex("c4 01000000 78")));
    EXPECT_EQ(describe(readByteByByte(chunks)), describe({late}));
}

TEST(Chunks, ReadsWhatOtherWritersMaySend)
{
    const QByteArray chunkSizeTwo = hex("02 000000 000004 01 00000000 00000002");
    // The distance between the tags is what counts: in the aggregate at 100 they come out at 100
    // and 100 + (520 - 500) = 120.
    const QByteArray tags = flvTagBytes({FlvTag::Audio, 500, hex("0a")}) + flvTagBytes({FlvTag::Video, 520, hex("0b")});
    // Shortened headers give times as differences: 10 + 20 = 30, 30 + 5 = 35, and the last chunk,
    // which gives none, adds the 5 again for 40.
    const struct {
        const char* what;
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"shortened headers", hex("04 00000a 000001 08 01000000 a1  44 000014 000002 09 b1b2  84 000005 c1c2  c4 d1d2"),
         "type 8 stream 1 at 10: a1; type 9 stream 1 at 30: b1b2; type 9 stream 1 at 35: c1c2; "
         "type 9 stream 1 at 40: d1d2"},
        {"interleaving on long chunk stream ids, one of them named in both of their forms",
         chunkSizeTwo + hex("0005 000001 000003 09 01000000 a1a2  010501 000002 000001 08 02000000 b1  c10500 a3"),
         "type 8 stream 2 at 2: b1; type 9 stream 1 at 1: a1a2a3"},
        {"an aborted message",
         chunkSizeTwo + hex("04 000001 000003 09 01000000 a1a2  02 000000 000004 02 00000000 0000 c2 0004"
                            "04 000002 000001 08 01000000 b1"),
         "type 8 stream 1 at 2: b1"},
        {"an aggregate", toChunks({RtmpMessage::Aggregate, 100, tags, 3}, 128),
         "type 8 stream 3 at 100: 0a; type 9 stream 3 at 120: 0b"},
        {"AMF3 data", hex("05 000000 000002 0f 01000000 0005"), "type 18 stream 1 at 0: 05"},
    };
    for (const auto& [what, bytes, expected] : cases)
        EXPECT_EQ(describe(readByteByByte(bytes)), expected) << what;
}

TEST(Chunks, UnfinishedMessagesCannotFillTheMemory)
{
    ChunkReader reader;
    reader.append(hex("02 000000 000004 01 00000000 00800000"));
    const auto beginMany = [&] {
        // Each of the 13 lanes announces almost 16 MiB and sends 8, so none finishes; the reader
        // must throw before the loop has gone through all 104 MiB.
        for (char lane = 3; lane < 16; ++lane) {
            reader.append(lane + hex("000000 ffffff 09 01000000") + QByteArray(0x800000, 'x'));
            reader.next();
        }
    };
    EXPECT_THROW(beginMany(), DecodeError);
}

} // namespace
} // namespace mirvala::test
