// RTMP's chunk stream: cutting messages into chunks and putting a peer's chunks together again.
#pragma once

#include "streaming/rtmp/RtmpMessage.h"

#include <deque>
#include <map>
#include <optional>

namespace mirvala {

/// The message must not exceed `RtmpMessage::MAX_SIZE`.
QByteArray toChunks(const RtmpMessage& message, int chunkSize);

/// Obeys "set chunk size" and "abort" itself, unpacks aggregates and presents AMF3 messages as AMF0 ones.
class ChunkReader {
public:
    void append(const QByteArray& bytes);

    /// Room for `size` more bytes behind those not yet read, to be filled in place and then confirmed by `added`.
    char* space(qsizetype size);
    void added(qsizetype count);

    /// The next whole message, if there is one. Throws DecodeError, after which the stream is lost.
    std::optional<RtmpMessage> next();

private:
    struct Header {
        quint32 timestamp = 0;
        quint32 delta = 0;
        quint32 length = 0;
        quint32 streamId = 0;
        quint8 type = 0;
        bool extendedTime = false;
    };

    struct Lane {
        Header header;
        QByteArray partial;
    };

    bool readChunk();
    void complete(RtmpMessage message);
    void discardPartial(Lane& lane);

    QByteArray m_input;
    qint64 m_consumed = 0;
    qint64 m_filled = 0;
    qint64 m_chunkSize = 128;
    qint64 m_partialBytes = 0;
    std::map<quint32, Lane> m_lanes;
    std::deque<RtmpMessage> m_ready;
};

} // namespace mirvala
