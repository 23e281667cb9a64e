// A peer's chunk stream, in two pieces, down to the AMF values and the media packets inside its messages.
#include "streaming/NetStatus.h"
#include "streaming/codec/FlvMedia.h"
#include "streaming/playback/PlayQueue.h"
#include "streaming/rtmp/Chunks.h"

using namespace mirvala;

namespace {

// Command and user control payloads are decoded only so that a malformed one can throw; they give
// no packet, and unlisted types are passed over unread.
std::optional<MediaPacket> unpack(const RtmpMessage& message, flv::Unpacker& unpacker)
{
    switch (message.type) {
    case RtmpMessage::Audio:
        return unpacker.audio(message.payload, message.timestamp);
    case RtmpMessage::Video:
        return unpacker.video(message.payload, message.timestamp);
    case RtmpMessage::Data:
        // The decoded values are dropped; the packet carries only the message's time.
        DataMessage::decode(message.payload);
        return MediaPacket{.timeMs = message.timestamp};
    case RtmpMessage::Command:
        NetStatus::fromAmf(RtmpCommand::decode(message.payload).argument(0));
        return std::nullopt;
    case RtmpMessage::UserControl:
        RtmpUserControl::decode(message.payload);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ChunkReader reader;
    flv::Unpacker unpacker;
    PlayQueue queue;
    queue.setBufferTime(100);
    qint64 now = 0;

    // A DecodeError from either loop ends the input, so a bad first piece leaves the second
    // unread.
    try {
        // Five bytes split into two and three, so a message can straddle the cut.
        for (const QByteArray& piece : {bytes.first(bytes.size() / 2), bytes.sliced(bytes.size() / 2)}) {
            reader.append(piece);
            while (const auto message = reader.next()) {
                // The clock moves only when a packet is queued: the third is pushed at 60.
                if (const auto packet = unpack(*message, unpacker))
                    queue.push(*packet, now += 20);
                // Runs after every message, with or without a packet, until take gives nothing.
                while (queue.take(now, true)) {
                }
            }
        }
    } catch (const DecodeError&) {
    }
    return 0;
}
