/*
 * Turns FLV headers and tags into bytes, and reads tags back from a file that arrives in pieces.
 * Each read appends to what the last one left over, steps past the file header once, then takes
 * whole tags until one is incomplete. The rest waits for the next call, so a reader needs the
 * pieces of one file in order.
 */
#include "streaming/FlvFile.h"

namespace mirvala {
namespace {

constexpr int FILE_HEADER_SIZE = 9;
constexpr int MAX_FILE_HEADER_SIZE = 1024;
constexpr int TAG_HEADER_SIZE = 11;
constexpr int TRAILER_SIZE = 4;
constexpr int HAS_SOUND_AND_PICTURE = 0x05;

// False means that more bytes are needed; the caller then starts again from the first pending
// byte, so nothing read here is lost.
bool skipFileHeader(ByteReader& reader)
{
    if (reader.remaining() < FILE_HEADER_SIZE)
        return false;
    const QByteArray signature = reader.bytes(5);
    const qint64 size = reader.u32();
    if (!signature.startsWith("FLV") || size < FILE_HEADER_SIZE || size > MAX_FILE_HEADER_SIZE)
        throw DecodeError("not an FLV file");
    if (reader.remaining() < size - FILE_HEADER_SIZE + TRAILER_SIZE)
        return false;
    reader.seek(size + TRAILER_SIZE);
    return true;
}

} // namespace

QByteArray flvFileHeader()
{
    return ByteWriter().bytes("FLV").u8(1).u8(HAS_SOUND_AND_PICTURE).u32(FILE_HEADER_SIZE).u32(0).data();
}

QByteArray flvTagBytes(const FlvTag& tag)
{
    const auto size = quint32(tag.payload.size());
    ByteWriter writer;
    // The low 24 bits of the time go first, the top 8 after them: 0x01020304 becomes 02 03 04 01.
    writer.u8(tag.type).u24(size).u24(tag.timestamp & 0xffffff).u8(quint8(tag.timestamp >> 24)).u24(0);
    return writer.bytes(tag.payload).u32(TAG_HEADER_SIZE + size).data();
}

std::vector<FlvTag> FlvReader::read(const QByteArray& bytes)
{
    m_pending += bytes;
    ByteReader reader(m_pending);
    if (m_expectsHeader && !skipFileHeader(reader))
        return {};
    m_expectsHeader = false;

    std::vector<FlvTag> tags;
    qint64 consumed = reader.position();
    while (reader.remaining() >= TAG_HEADER_SIZE) {
        const auto type = FlvTag::Type(reader.u8());
        const qint64 size = reader.u24();
        const quint32 lowTime = reader.u24();
        const quint32 timestamp = quint32(reader.u8()) << 24 | lowTime;
        reader.skip(3);
        if (reader.remaining() < size + TRAILER_SIZE)
            break;

        const QByteArray payload = reader.bytes(size);
        reader.skip(TRAILER_SIZE);
        // Moves past whole tags only, left-out types included, so a tag cut short is parsed again
        // from its header.
        consumed = reader.position();
        if (type == FlvTag::Audio || type == FlvTag::Video || type == FlvTag::Data)
            tags.push_back({type, timestamp, payload});
    }
    m_pending = m_pending.sliced(consumed);
    return tags;
}

} // namespace mirvala
