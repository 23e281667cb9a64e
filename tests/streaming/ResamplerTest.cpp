#include "streaming/codec/Resampler.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/samplefmt.h>
}

#include <cmath>
#include <numbers>

namespace mirvala::test {
namespace {

/// The same sine on every channel, planar, as a decoder hands it over.
Samples convertSine(Resampler& resampler, int channels, float peak)
{
    constexpr int RATE = 48000;
    constexpr int FRAMES = RATE / 10;
    Samples plane(FRAMES);
    for (int i = 0; i < FRAMES; ++i)
        plane[size_t(i)] = peak * float(std::sin(2 * std::numbers::pi * 440 * i / RATE));
    const std::vector<const uint8_t*> pointers(size_t(std::max(channels, 1)),
                                               reinterpret_cast<const uint8_t*>(plane.data()));
    return resampler.convert({RATE, channels, AV_SAMPLE_FMT_FLTP}, pointers.data(), FRAMES);
}

float peakOf(const Samples& samples)
{
    float peak = 0;
    for (const float sample : samples)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

// Sound that is as loud as it may be on each of its channels is folded into fewer without passing full scale, which
// the speaker would cut off as distortion, and without losing much of its loudness either.
TEST(Resampler, FoldsChannelsWithoutClippingAndKeepsTheLevel)
{
    struct Case {
        int from;
        int to;
    };
    for (const Case& test : {Case{6, 2}, Case{6, 1}, Case{4, 2}, Case{2, 1}, Case{1, 2}, Case{2, 2}}) {
        SCOPED_TRACE(testing::Message() << test.from << " channels into " << test.to);
        Resampler resampler(48000, test.to);
        const Samples samples = convertSine(resampler, test.from, 0.9f);
        ASSERT_FALSE(samples.empty());
        EXPECT_LE(peakOf(samples), 1.0f);
        EXPECT_GT(peakOf(samples), 0.8f);
    }
}

} // namespace
} // namespace mirvala::test
