// Decodes the packets of one track, following changes of its format.
#pragma once

#include "streaming/codec/Ffmpeg.h"
#include "streaming/codec/MediaPacket.h"

#include <vector>

namespace mirvala {

class Decoder {
public:
    using Frames = std::vector<ffmpeg::Owned<AVFrame>>;

    /// A larger picture is not decoded at all: a peer's header alone would otherwise decide the memory it takes.
    static constexpr qint64 MAX_PIXELS = 4096 * 2304;

    /// A damaged packet gives no frames and does no harm to later ones.
    Frames decode(const MediaPacket& packet);

    /// The frames that the codec still holds back at the end of the track.
    Frames drain();

    /// Forgets earlier packets, as a seek requires.
    void reset();

private:
    void open(const CodecFormat& format);
    Frames exchange(const AVPacket* packet);

    CodecFormat m_format;
    ffmpeg::Owned<AVCodecContext> m_context;
    ffmpeg::Owned<AVPacket> m_packet;
};

} // namespace mirvala
