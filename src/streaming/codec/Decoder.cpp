/*
 * Turns a track's packets into frames through one FFmpeg codec at a time. A packet whose format
 * differs from the last one opens a new codec first; its data is then copied into a packet that
 * the decoder keeps, and exchange() sends that and collects what comes back. Without an open codec
 * the result is empty.
 */
#include "streaming/codec/Decoder.h"

#include <cstring>

namespace mirvala {
namespace {

constexpr size_t MAX_FRAMES_PER_PACKET = 256;
// Small packets get room to spare, so that later ones fit: after one of 300 bytes, one of 9000
// needs no new buffer.
constexpr int MIN_PACKET_SIZE = 16 * 1024;

const AVCodec* findDecoder(AVCodecID id)
{
    // Only libspeex understands every mode that libspeex encoders send, silence included.
    const AVCodec* preferred = id == AV_CODEC_ID_SPEEX ? avcodec_find_decoder_by_name("libspeex") : nullptr;
    return preferred ? preferred : avcodec_find_decoder(id);
}

} // namespace

Decoder::Frames Decoder::decode(const MediaPacket& packet)
{
    if (packet.format != m_format)
        open(packet.format);

    // The packet's memory is used again once the codec has let go of it, as it does after decoding.
    const int size = int(packet.data.size());
    if (!m_packet)
        m_packet.reset(av_packet_alloc());
    if (m_packet && m_packet->buf && av_buffer_is_writable(m_packet->buf) &&
        m_packet->buf->size >= size_t(size) + AV_INPUT_BUFFER_PADDING_SIZE) {
        m_packet->data = m_packet->buf->data;
        m_packet->size = size;
        std::memset(m_packet->data + size, 0, AV_INPUT_BUFFER_PADDING_SIZE);
    } else if (m_packet) {
        av_packet_unref(m_packet.get());
        if (av_new_packet(m_packet.get(), std::max(size, MIN_PACKET_SIZE)) < 0)
            return {};
        // The buffer may be larger than the data, so the size is set back and the zeroed padding
        // follows the data itself.
        m_packet->size = size;
        std::memset(m_packet->data + size, 0, AV_INPUT_BUFFER_PADDING_SIZE);
    }
    if (!m_packet || packet.data.isEmpty())
        return {};
    std::memcpy(m_packet->data, packet.data.constData(), size_t(size));
    return exchange(m_packet.get());
}

Decoder::Frames Decoder::drain()
{
    // A null packet tells the codec that the track has ended; it takes no more until it is
    // flushed, hence the reset.
    Frames frames = exchange(nullptr);
    reset();
    return frames;
}

void Decoder::reset()
{
    if (m_context)
        avcodec_flush_buffers(m_context.get());
}

void Decoder::open(const CodecFormat& format)
{
    ffmpeg::silenceLog();
    // Kept even if opening fails, so that a format without a decoder is not tried again for each
    // packet.
    m_format = format;
    m_context.reset();

    const AVCodec* codec = findDecoder(format->codec_id);
    if (!codec)
        return;
    ffmpeg::Owned<AVCodecContext> context(avcodec_alloc_context3(codec));
    if (avcodec_parameters_to_context(context.get(), format.get()) < 0)
        return;
    context->max_pixels = MAX_PIXELS;
    context->thread_count = 1; // Each further thread would hold one picture back.
    if (avcodec_open2(context.get(), codec, nullptr) == 0)
        m_context = std::move(context);
}

Decoder::Frames Decoder::exchange(const AVPacket* packet)
{
    Frames frames;
    if (!m_context || avcodec_send_packet(m_context.get(), packet) < 0)
        return frames;

    for (;;) {
        ffmpeg::Owned<AVFrame> frame(av_frame_alloc());
        if (avcodec_receive_frame(m_context.get(), frame.get()) < 0)
            return frames;
        // Frames over the limit are still fetched, then freed: a codec with output left may refuse
        // the next packet.
        if (frames.size() < MAX_FRAMES_PER_PACKET)
            frames.push_back(std::move(frame));
    }
}

} // namespace mirvala
