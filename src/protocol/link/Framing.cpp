/*
 * Encodes handshakes and frames, and cuts the received bytes back into them. append() collects
 * bytes, and each take call moves _position past what it returns or leaves it alone when too
 * little has arrived, so the caller simply tries again after the next append().
 */
#include "protocol/link/Framing.h"

#include "runtime/Bytes.h"

namespace mirvala {
namespace {

constexpr qsizetype HANDSHAKE_SIZE = 10;
constexpr qsizetype FRAME_HEAD_SIZE = 5;
constexpr quint8 FRAME_TAG = 1;

} // namespace

QByteArray encodeHandshake(const RCNetCmd_T& record)
{
    return ByteWriter().u8(record._tag).u8(record._net_cmd).i32(record._session_id1).i32(record._session_id2).data();
}

QByteArray encodeFrame(const QByteArray& payload)
{
    return ByteWriter().u8(FRAME_TAG).i32(qint32(payload.size())).bytes(payload).data();
}

QByteArray describeOddLength(qint64 length)
{
    return "pack error with _pack_len:" + QByteArray::number(length);
}

void FrameReader::append(const QByteArray& bytes)
{
    // Drops what was already taken, so the buffer holds only unread bytes.
    _packageBuffer.remove(0, _position);
    _position = 0;
    _packageBuffer.append(bytes);
}

void FrameReader::clear()
{
    _packageBuffer.clear();
    _position = 0;
}

std::optional<RCNetCmd_T> FrameReader::takeHandshake()
{
    if (unread() < HANDSHAKE_SIZE)
        return std::nullopt;

    ByteReader reader(_packageBuffer.sliced(_position, HANDSHAKE_SIZE));
    _position += HANDSHAKE_SIZE;
    // Braces evaluate their items from left to right, so the reads follow the wire order.
    return RCNetCmd_T{reader.u8(), reader.u8(), reader.i32(), reader.i32()};
}

std::optional<QByteArray> FrameReader::takeFrame()
{
    if (unread() < FRAME_HEAD_SIZE)
        return std::nullopt;

    const auto length = qFromBigEndian<qint32>(_packageBuffer.constData() + _position + sizeof FRAME_TAG);
    // Checked before waiting for the payload; otherwise a bad length could stall the stream.
    if (length < 0 || length > MAX_FRAME_LENGTH)
        throw DecodeError(describeOddLength(length).toStdString());
    if (unread() < FRAME_HEAD_SIZE + length)
        return std::nullopt;

    // Copied out before clear() empties the buffer.
    const QByteArray payload = _packageBuffer.sliced(_position + FRAME_HEAD_SIZE, length);
    _position += FRAME_HEAD_SIZE + length;
    if (unread() == 0)
        clear();
    return payload;
}

} // namespace mirvala
