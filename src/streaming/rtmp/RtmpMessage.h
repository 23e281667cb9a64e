// The messages of RTMP. An FLV tag is such a message too, without a stream id.
#pragma once

#include "runtime/Amf.h"

namespace mirvala {

struct RtmpMessage {
    enum Type : quint8 {
        SetChunkSize = 1,
        Abort = 2,
        Acknowledgement = 3,
        UserControl = 4,
        WindowSize = 5,
        PeerBandwidth = 6,
        Audio = 8,
        Video = 9,
        Amf3Data = 15,
        Amf3Command = 17,
        Data = 18,
        Command = 20,
        Aggregate = 22,
    };

    /// The length field has 24 bits.
    static constexpr qsizetype MAX_SIZE = 0xffffff;

    Type type = Data;
    quint32 timestamp = 0;
    QByteArray payload{};
    quint32 streamId = 0;
};

struct RtmpCommand {
    QString name;
    amf::Array arguments{};
    double transaction = 0; ///< 0 asks for no answer.
    amf::Value object = nullptr;

    /// Undefined when there are too few.
    amf::Value argument(size_t index) const { return index < arguments.size() ? arguments[index] : amf::Value(); }

    /// Throws DecodeError.
    static RtmpCommand decode(const QByteArray& payload);
    RtmpMessage toMessage(quint32 streamId = 0) const;
};

struct RtmpUserControl {
    enum Event : quint16 {
        StreamBegin = 0,
        StreamEnd = 1,
        BufferLength = 3,
        StreamIsRecorded = 4,
        PingRequest = 6,
        PingResponse = 7,
    };

    Event event = StreamBegin;
    quint32 subject = 0; ///< A stream id, or a ping's time.
    quint32 bufferMs = 0;

    /// Throws DecodeError.
    static RtmpUserControl decode(const QByteArray& payload);
    RtmpMessage toMessage() const;
};

} // namespace mirvala
