/*
 * Writing cuts a message into pieces on a lane chosen by its type. Reading goes the other way:
 * bytes enter through `append()`, or `space()` and then `added()`, and `next()` parses chunks
 * until a message is ready. Each lane keeps its last header, from which shorter headers take what
 * they leave out, and the part of its message that has come so far. Protocol messages change the
 * reader's own state and are not handed on.
 */
#include "streaming/rtmp/Chunks.h"

#include "streaming/FlvFile.h"

#include <cstring>

namespace mirvala {
namespace {

constexpr quint32 EXTENDED_TIME = 0xffffff;
constexpr int CONTINUATION = 3;
// Indexed by the chunk's format, the top two bits of its first byte.
constexpr int HEADER_SIZES[] = {11, 7, 3, 0};
constexpr size_t MAX_LANES = 1024;
constexpr qint64 MAX_PARTIAL_BYTES = 48 << 20;

// Lanes stay between 2 and 63, so that number and format fit one byte; 0 and 1 there announce a
// longer number.
quint8 laneFor(const RtmpMessage& message)
{
    switch (message.type) {
    case RtmpMessage::Command:
        return message.streamId == 0 ? 3 : 8;
    case RtmpMessage::Audio:
        return 4;
    case RtmpMessage::Data:
        return 5;
    case RtmpMessage::Video:
        return 6;
    default:
        return 2;
    }
}

} // namespace

// Every message gets a full header: a few bytes more, and no state that many streams would have to share.
QByteArray toChunks(const RtmpMessage& message, int chunkSize)
{
    const quint8 lane = laneFor(message);
    const QByteArrayView payload = message.payload;

    ByteWriter writer;
    writer.u8(lane).u24(std::min(message.timestamp, EXTENDED_TIME)).u24(quint32(payload.size()));
    writer.u8(message.type).u32(qbswap(message.streamId));
    // The test for offset 0 gives an empty message its header too. With 300 bytes and a chunk size
    // of 128, the pieces start at 0, 128 and 256, the last holding 44 bytes.
    for (qsizetype offset = 0; offset == 0 || offset < payload.size(); offset += chunkSize) {
        if (offset > 0)
            writer.u8(CONTINUATION << 6 | lane);
        // The full time follows the header of every chunk, continuations included, as
        // `readChunk()` expects.
        if (message.timestamp >= EXTENDED_TIME)
            writer.u32(message.timestamp);
        writer.bytes(payload.sliced(offset, std::min<qsizetype>(chunkSize, payload.size() - offset)));
    }
    return writer.data();
}

void ChunkReader::append(const QByteArray& bytes)
{
    std::memcpy(space(bytes.size()), bytes.constData(), size_t(bytes.size()));
    added(bytes.size());
}

// One buffer serves every read: what was parsed is dropped by moving the unread rest, mostly nothing, to its start.
char* ChunkReader::space(qsizetype size)
{
    if (const qint64 consumed = std::exchange(m_consumed, 0); consumed > 0) {
        const qsizetype rest = m_input.size() - consumed;
        std::memmove(m_input.data(), m_input.constData() + consumed, size_t(rest));
        m_input.truncate(rest);
    }
    m_filled = m_input.size();
    m_input.resize(m_filled + size);
    return m_input.data() + m_filled;
}

void ChunkReader::added(qsizetype count)
{
    // Cuts off the room that was not filled. A failed read's -1 counts as nothing.
    m_input.resize(m_filled + std::max<qsizetype>(0, count));
}

std::optional<RtmpMessage> ChunkReader::next()
{
    // A chunk may complete no message, or one that yields nothing for the caller, so parsing goes
    // on until something is queued or bytes run out.
    while (m_ready.empty()) {
        if (!readChunk())
            return std::nullopt;
    }
    RtmpMessage message = std::move(m_ready.front());
    m_ready.pop_front();
    return message;
}

// Nothing changes unless the whole chunk is there.
bool ChunkReader::readChunk()
{
    ByteReader reader(m_input);
    reader.seek(m_consumed);
    if (reader.atEnd())
        return false;

    const quint8 first = reader.u8();
    const int format = first >> 6;
    quint32 laneId = first & 0x3f;
    const int idBytes = laneId < 2 ? int(laneId) + 1 : 0;
    if (reader.remaining() < idBytes + HEADER_SIZES[format])
        return false;
    // The longer numbers start at 64: a first byte of 0 followed by 5 means lane 69. The two-byte
    // form has its low byte first.
    if (idBytes > 0)
        laneId = 64 + (idBytes == 1 ? reader.u8() : qbswap(reader.u16()));

    const auto known = m_lanes.find(laneId);
    // Formats 2 and 3 carry no length or type, so they need an earlier header on the lane.
    if (known == m_lanes.end() && (format > 1 || m_lanes.size() >= MAX_LANES))
        throw DecodeError("a chunk belongs to no known chunk stream");
    // Work on a copy, since the chunk may still prove incomplete and be parsed again from its
    // start.
    Header header = known == m_lanes.end() ? Header() : known->second.header;
    const qint64 received = known == m_lanes.end() ? 0 : known->second.partial.size();
    if (received > 0 && format != CONTINUATION)
        throw DecodeError("a message begins inside another");

    if (format < CONTINUATION) {
        header.delta = reader.u24();
        header.extendedTime = header.delta == EXTENDED_TIME;
    }
    if (format < 2) {
        header.length = reader.u24();
        header.type = reader.u8();
    }
    if (format == 0)
        header.streamId = qbswap(reader.u32());

    const qint64 size = std::min(m_chunkSize, header.length - received);
    if (reader.remaining() < size + (header.extendedTime ? 4 : 0))
        return false;
    if (header.extendedTime)
        header.delta = reader.u32();
    // Only a message's first chunk moves the time; adding the delta at each continuation would
    // count it repeatedly.
    if (received == 0)
        header.timestamp = format == 0 ? header.delta : header.timestamp + header.delta;

    // Counted over all lanes, so that many half-sent messages together stay bounded.
    m_partialBytes += size;
    if (m_partialBytes > MAX_PARTIAL_BYTES)
        throw DecodeError("too many unfinished messages");
    Lane& lane = m_lanes[laneId];
    lane.header = header;
    lane.partial.append(reader.view(size));
    m_consumed = reader.position();

    if (lane.partial.size() == header.length) {
        RtmpMessage message{RtmpMessage::Type(header.type), header.timestamp, lane.partial, header.streamId};
        // The emptied part marks the next chunk as a new message's start, while the header stays
        // for later deltas.
        discardPartial(lane);
        complete(std::move(message));
    }
    return true;
}

void ChunkReader::complete(RtmpMessage message)
{
    switch (message.type) {
    case RtmpMessage::SetChunkSize:
        m_chunkSize = ByteReader(message.payload).i32();
        if (m_chunkSize < 1)
            throw DecodeError("the chunk size is not positive");
        return;

    case RtmpMessage::Abort:
        if (const auto lane = m_lanes.find(ByteReader(message.payload).u32()); lane != m_lanes.end())
            discardPartial(lane->second);
        return;

    case RtmpMessage::Aggregate: {
        const std::vector<FlvTag> tags = FlvReader(FlvReader::TagsOnly).read(message.payload);
        for (const FlvTag& tag : tags) {
            // Tags keep their distance from the first one: for a message at 5000 with tags at 1000
            // and 1040, the times become 5000 and 5040.
            const quint32 timestamp = message.timestamp + tag.timestamp - tags.front().timestamp;
            m_ready.push_back({tag.type, timestamp, tag.payload, message.streamId});
        }
        return;
    }

    case RtmpMessage::Amf3Data:
    case RtmpMessage::Amf3Command:
        // After a format byte they hold AMF0, in which single values switch to AMF3.
        message.type = message.type == RtmpMessage::Amf3Data ? RtmpMessage::Data : RtmpMessage::Command;
        if (message.payload.startsWith('\0'))
            message.payload.remove(0, 1);
        [[fallthrough]];

    default:
        m_ready.push_back(std::move(message));
    }
}

void ChunkReader::discardPartial(Lane& lane)
{
    m_partialBytes -= lane.partial.size();
    lane.partial = {};
}

} // namespace mirvala
