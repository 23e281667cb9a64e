/*
 * Compresses pictures and speech with FFmpeg and wraps the results as FLV bodies. Each constructor
 * sets up a codec context and opens it; if the codec is missing or refuses to open, the context
 * stays null and encode() returns nothing from then on. A picture is first fitted to the context's
 * size, while speech is copied into a new frame. Both then go through encodeFrame(), which expects
 * a packet for the frame that it has just sent.
 */
#include "streaming/codec/Encoders.h"

#include "streaming/codec/FlvMedia.h"

#include <algorithm>
#include <cstring>

namespace mirvala {
namespace {

// Empty data stands for a failure, and also for a codec that has no packet ready.
struct Encoded {
    QByteArray data;
    bool keyFrame = false;
};

ffmpeg::Owned<AVCodecContext> contextFor(const char* encoderName)
{
    ffmpeg::silenceLog();
    const AVCodec* codec = avcodec_find_encoder_by_name(encoderName);
    return ffmpeg::Owned<AVCodecContext>(codec ? avcodec_alloc_context3(codec) : nullptr);
}

void openOrDrop(ffmpeg::Owned<AVCodecContext>& context)
{
    if (avcodec_open2(context.get(), context->codec, nullptr) < 0)
        context.reset();
}

Encoded encodeFrame(AVCodecContext& context, const AVFrame& frame)
{
    const ffmpeg::Owned<AVPacket> packet(av_packet_alloc());
    if (avcodec_send_frame(&context, &frame) < 0 || avcodec_receive_packet(&context, packet.get()) < 0)
        return {};
    return {QByteArray(reinterpret_cast<const char*>(packet->data), packet->size),
            (packet->flags & AV_PKT_FLAG_KEY) != 0};
}

/// A codec's own scale for the quality of 1 to 100.
int scaleQuality(const VideoSettings& settings, int worst, int best)
{
    const int quality = settings.quality > 0 ? std::min(settings.quality, 100) : 90;
    // Lower numbers are better on both scales. A quality of 0 counts as 90: for H.264 that gives
    // 51 - 35 * 90 / 100 = 20, for H.263 16 - 14 * 90 / 100 = 4. A quality of 100 gives 16 and 2.
    return worst - (worst - best) * quality / 100;
}

void configureH264(AVCodecContext& context, const VideoSettings& settings)
{
    const bool main = settings.profile == VideoSettings::Profile::Main;
    av_opt_set(context.priv_data, "preset", "veryfast", 0);
    av_opt_set(context.priv_data, "tune", "zerolatency", 0);
    av_opt_set(context.priv_data, "profile", main ? "main" : "baseline", 0);
    if (!settings.level.isEmpty())
        av_opt_set(context.priv_data, "level", settings.level.toLatin1().constData(), 0);
    av_opt_set_double(context.priv_data, "crf", scaleQuality(settings, 51, 16), 0);
    // Puts the parameter sets in the context's extradata, from which encode() builds the
    // configuration body.
    context.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // Bytes become bits: 50000 bytes per second are 400000 bits. The buffer of the same number
    // holds one second at that rate. A bandwidth of 0 sets no limit.
    context.rc_max_rate = qint64(settings.bandwidth) * 8;
    context.rc_buffer_size = int(context.rc_max_rate);
}

void configureH263(AVCodecContext& context, const VideoSettings& settings)
{
    // The quality only bounds how fine the quantiser may get; under a bandwidth limit the rate
    // control may choose a coarser one.
    context.qmin = scaleQuality(settings, 16, 2);
    if (settings.bandwidth > 0) {
        context.bit_rate = context.rc_max_rate = qint64(settings.bandwidth) * 8;
        context.rc_buffer_size = int(context.bit_rate);
        context.bit_rate_tolerance = int(context.bit_rate);
    } else {
        // With no rate to keep, both bounds meet and the quantiser stays fixed at what the quality
        // asks for.
        context.qmax = context.qmin;
    }
}

} // namespace

VideoEncoder::VideoEncoder(const VideoSettings& settings)
    : m_settings(settings), m_context(contextFor(settings.codec == VideoSettings::Codec::H264 ? "libx264" : "flv"))
{
    if (!m_context)
        return;

    // Colour is sampled per pair of pixels.
    m_context->width = settings.size.width() & ~1;
    m_context->height = settings.size.height() & ~1;
    m_context->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one frame, which is why encode() can use its frame count as the time stamp.
    m_context->time_base = {1, settings.fps};
    m_context->framerate = {settings.fps, 1};
    m_context->gop_size = settings.keyFrameInterval;
    m_context->max_b_frames = 0;
    m_context->thread_count = 1;
    if (settings.codec == VideoSettings::Codec::H264)
        configureH264(*m_context, settings);
    else
        configureH263(*m_context, settings);
    openOrDrop(m_context);
}

QList<QByteArray> VideoEncoder::encode(const VideoFrame& picture)
{
    if (!m_context)
        return {};
    const VideoFrame fitted = m_converter.fit(picture, {m_context->width, m_context->height});
    if (fitted.isNull())
        return {};

    // The clone shares the pixels but has fields of its own, so the time stamp is not written into
    // the converter's frame.
    const ffmpeg::Owned<AVFrame> frame(av_frame_clone(fitted.pixels()));
    frame->pts = m_frameCount++;
    const Encoded encoded = encodeFrame(*m_context, *frame);
    if (encoded.data.isEmpty())
        return {};
    if (m_settings.codec == VideoSettings::Codec::H263)
        return {flv::h263Body(encoded.data, encoded.keyFrame)};

    QList<QByteArray> bodies{flv::h264Body(encoded.data, encoded.keyFrame)};
    if (frame->pts == 0) {
        // The extradata is there since the codec was opened. It goes ahead of the first picture,
        // which cannot be decoded without it.
        const QByteArray parameterSets(reinterpret_cast<const char*>(m_context->extradata), m_context->extradata_size);
        bodies.prepend(flv::h264ConfigurationBody(parameterSets));
    }
    return bodies;
}

SpeexEncoder::SpeexEncoder(const Settings& settings) : m_settings(settings), m_context(contextFor("libspeex"))
{
    if (!m_context)
        return;

    m_context->sample_rate = SpeechFrame::RATE;
    m_context->sample_fmt = AV_SAMPLE_FMT_S16;
    m_context->bit_rate = 0; // Leaves the rate to the quality.
    av_channel_layout_default(&m_context->ch_layout, 1);
    av_opt_set_int(m_context->priv_data, "cbr_quality", std::clamp(settings.quality, 0, 10), 0);
    av_opt_set_int(m_context->priv_data, "vad", settings.detectVoice, 0);
    // One frame of speech fills a packet, so encodeFrame() need not wait for a second.
    av_opt_set_int(m_context->priv_data, "frames_per_packet", 1, 0);
    openOrDrop(m_context);
}

QByteArray SpeexEncoder::encode(const SpeechFrame& speech)
{
    const ffmpeg::Owned<AVFrame> frame(av_frame_alloc());
    frame->nb_samples = SpeechFrame::SIZE;
    frame->format = AV_SAMPLE_FMT_S16;
    av_channel_layout_default(&frame->ch_layout, 1);
    // The buffer's size follows from the sample count, format and channel layout, so these are set
    // before it is requested.
    if (!m_context || av_frame_get_buffer(frame.get(), 0) < 0)
        return {};

    std::memcpy(frame->data[0], speech.samples.data(), sizeof speech.samples);
    const Encoded encoded = encodeFrame(*m_context, *frame);
    return encoded.data.isEmpty() ? QByteArray() : flv::speexBody(encoded.data);
}

} // namespace mirvala
