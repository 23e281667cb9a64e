// FFmpeg's codec headers and owning pointers for their objects; for use in .cpp files of this layer.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/opt.h>
}

#include <memory>

namespace mirvala::ffmpeg {

struct Release {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
    void operator()(AVCodecParameters* parameters) const { avcodec_parameters_free(&parameters); }
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

template <typename T>
using Owned = std::unique_ptr<T, Release>;

/// FFmpeg prints about every damaged frame; failures that matter come back as results.
inline void silenceLog()
{
    [[maybe_unused]] static const bool once = (av_log_set_level(AV_LOG_FATAL), true);
}

} // namespace mirvala::ffmpeg
