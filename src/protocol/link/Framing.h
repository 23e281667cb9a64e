// The bytes of a conference link: one handshake record each way, then frames.
#pragma once

#include <QByteArray>

#include <optional>

namespace mirvala {

enum RCNetCmdType_E : qint32 { NCT_DEFAULT = 0, NCT_SYN = 1, NCT_ACK = 2, NCT_ALIVE = 3 };

/// The handshake record. It has no frame around it.
struct RCNetCmd_T {
    qint32 _tag = 1;
    qint32 _net_cmd = NCT_DEFAULT;
    qint32 _session_id1 = 0; ///< The node id.
    qint32 _session_id2 = 0; ///< The conference id.
};

QByteArray encodeHandshake(const RCNetCmd_T& record);

/// The byte 1, the payload's length in 32 bits, and the payload. An empty frame is the keep-alive.
QByteArray encodeFrame(const QByteArray& payload);

/// Cuts a byte stream into records and frames, however the network has split or glued them.
class FrameReader {
public:
    /// Far above the largest honest frame, the roster of a class of thousands.
    static constexpr qint32 MAX_FRAME_LENGTH = 64 << 20;

    void append(const QByteArray& bytes);
    void clear();

    /// Nothing until all ten bytes are there.
    std::optional<RCNetCmd_T> takeHandshake();

    /// The next payload; nothing until it is whole. Throws DecodeError for a negative or excessive length.
    std::optional<QByteArray> takeFrame();

private:
    qsizetype unread() const { return _packageBuffer.size() - _position; }

    QByteArray _packageBuffer;
    qsizetype _position = 0;
};

/// The log line about a frame length that the protocol does not expect.
QByteArray describeOddLength(qint64 length);

} // namespace mirvala
