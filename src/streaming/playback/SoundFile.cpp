/*
 * Opens a file with libavformat, decodes its best audio stream packet by packet and converts each
 * frame to the mixer's rate and channels. The samples gather in one buffer, whose size is checked
 * after each frame. A sound that grows past the limit is given up as a whole, not cut short.
 */
#include "streaming/playback/SoundFile.h"

#include "streaming/SoundMixer.h"
#include "streaming/codec/Ffmpeg.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace mirvala {
namespace {

// Only a local file, and only the one container that such sounds come in.
constexpr std::pair<const char*, const char*> OPTIONS[] = {
    {"protocol_whitelist", "file"},
    {"format_whitelist", "mp3"},
};

struct CloseInput {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};

} // namespace

std::optional<Samples> readSoundFile(const QString& path, int maxMs)
{
    ffmpeg::silenceLog();
    AVFormatContext* opened = nullptr;
    AVDictionary* options = nullptr;
    for (const auto& [name, value] : OPTIONS)
        av_dict_set(&options, name, value, 0);
    // The explicit protocol keeps a colon in the path from being read as the end of a protocol
    // name. On failure the call frees the context itself, so ownership is taken only after
    // success.
    const int result = avformat_open_input(&opened, ("file:" + path).toUtf8().constData(), nullptr, &options);
    // Opening leaves the options it did not use in the dictionary, which the caller must free
    // either way.
    av_dict_free(&options);
    if (result < 0)
        return std::nullopt;
    const std::unique_ptr<AVFormatContext, CloseInput> context(opened);
    if (avformat_find_stream_info(context.get(), nullptr) < 0)
        return std::nullopt;
    const AVCodec* codec = nullptr;
    const int track = av_find_best_stream(context.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (track < 0 || !codec)
        return std::nullopt;

    ffmpeg::Owned<AVCodecContext> decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), context->streams[track]->codecpar) < 0 ||
        avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return std::nullopt;

    Resampler resampler{SoundMixer::RATE, SoundMixer::CHANNELS};
    // A negative `maxMs` counts as 0. Multiplying by the channels last keeps the limit at whole
    // frames.
    const size_t limit = size_t(std::max(maxMs, 0)) * SoundMixer::RATE / 1000 * SoundMixer::CHANNELS;
    Samples sound;
    ffmpeg::Owned<AVPacket> packet(av_packet_alloc());
    ffmpeg::Owned<AVFrame> frame(av_frame_alloc());
    // Drains the frames the decoder has ready, as one packet may yield none or several. False
    // means only that the limit was passed; running out of frames is the normal end.
    const auto take = [&] {
        while (avcodec_receive_frame(decoder.get(), frame.get()) >= 0) {
            const Samples part = resampler.convert({frame->sample_rate, frame->ch_layout.nb_channels, frame->format},
                                                   frame->extended_data, frame->nb_samples);
            sound.insert(sound.end(), part.begin(), part.end());
            if (sound.size() > limit)
                return false;
        }
        return true;
    };
    while (av_read_frame(context.get(), packet.get()) >= 0) {
        const bool ours = packet->stream_index == track;
        if (ours)
            avcodec_send_packet(decoder.get(), packet.get());
        // Each packet read holds a reference, so those of other streams are released too.
        av_packet_unref(packet.get());
        if (ours && !take())
            return std::nullopt;
    }
    // A null packet tells the decoder that the input has ended, so that it hands out the frames it
    // still holds back.
    avcodec_send_packet(decoder.get(), nullptr);
    if (!take() || sound.empty())
        return std::nullopt;
    return sound;
}

} // namespace mirvala
