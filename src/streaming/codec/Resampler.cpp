#include "streaming/codec/Resampler.h"

extern "C" {
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace mirvala {
namespace {

// A header can claim any rate, and a tiny one would blow each packet up without bound.
constexpr int MIN_RATE = 4000;
constexpr int MAX_RATE = 384000;

} // namespace

Resampler::Resampler(int rate, int channels) : m_rate(rate), m_channels(channels) {}

Resampler::~Resampler()
{
    swr_free(&m_context);
}

Samples Resampler::convert(const Format& format, const uint8_t* const* planes, int frames)
{
    Samples samples;
    convertInto(format, planes, frames, samples);
    return samples;
}

void Resampler::convertInto(const Format& format, const uint8_t* const* planes, int frames, Samples& output)
{
    if (format != m_input)
        prepare(format);
    if (!m_context)
        return;

    const size_t start = output.size();
    const int capacity = std::max(0, swr_get_out_samples(m_context, frames));
    output.resize(start + size_t(capacity) * m_channels);
    auto* end = reinterpret_cast<uint8_t*>(output.data() + start);
    const int converted = swr_convert(m_context, &end, capacity, const_cast<const uint8_t**>(planes), frames);
    output.resize(start + size_t(std::max(0, converted)) * m_channels);
}

void Resampler::prepare(const Format& format)
{
    m_input = format;
    swr_free(&m_context);
    if (format.rate < MIN_RATE || format.rate > MAX_RATE)
        return;

    AVChannelLayout from{};
    AVChannelLayout to{};
    av_channel_layout_default(&from, format.channels);
    av_channel_layout_default(&to, m_channels);
    if (swr_alloc_set_opts2(&m_context, &to, AV_SAMPLE_FMT_FLT, m_rate, &from, AVSampleFormat(format.sampleFormat),
                            format.rate, 0, nullptr) < 0)
        return;

    // A mono voice is to be as loud on both sides as it was recorded, not 3 dB softer.
    if (format.channels == 1 && m_channels == 2) {
        const double bothSides[] = {1, 1};
        swr_set_matrix(m_context, bothSides, 1);
    }
    // Folding channels into fewer adds them up, and for float output nothing scales the sum back: a voice that a
    // headset records on both sides came out 3 dB louder, and a loud film's six channels clipped on two speakers.
    // Scaled, sound that is the same on every channel keeps its loudness.
    if (format.channels > m_channels)
        av_opt_set_double(m_context, "rematrix_maxval", 1, 0);
    if (swr_init(m_context) < 0)
        swr_free(&m_context);
}

} // namespace mirvala
