// Converts sound of any rate, layout and sample type to interleaved floats of one chosen format.
#pragma once

#include <QtGlobal>

#include <vector>

struct SwrContext;

namespace mirvala {

/// Interleaved samples between -1 and 1.
using Samples = std::vector<float>;

class Resampler {
public:
    struct Format {
        int rate = 0;
        int channels = 0;
        int sampleFormat = 0; ///< An AVSampleFormat.

        bool operator==(const Format&) const = default;
    };

    Resampler(int rate, int channels);
    ~Resampler();
    Q_DISABLE_COPY_MOVE(Resampler)

    /// Empty when the format cannot be converted.
    Samples convert(const Format& format, const uint8_t* const* planes, int frames);
    /// The same, added to the end of `output`.
    void convertInto(const Format& format, const uint8_t* const* planes, int frames, Samples& output);

private:
    void prepare(const Format& format);

    const int m_rate;
    const int m_channels;
    Format m_input;
    SwrContext* m_context = nullptr;
};

} // namespace mirvala
