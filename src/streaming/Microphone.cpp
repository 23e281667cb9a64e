/*
 * Captures sound while anyone taps the microphone, and hands each listener cleaned, amplified
 * frames of a fixed size. The taps switch the capture on and off; the capture feeds a Pipeline,
 * which cuts the samples into frames, filters those of a device that hears the room, applies the
 * gain, updates the level and delivers them. Loop-back is one more tap, so it keeps the microphone
 * on by itself. Settings are atomics that the pipeline reads again for each frame, so a change
 * needs no restart.
 */
#include "streaming/Microphone.h"

#include "streaming/SoundMixer.h"
#include "streaming/codec/Ffmpeg.h"
#include "streaming/devices/VoiceFilter.h"
#include "streaming/playback/SoundChannel.h"

#include <algorithm>

namespace mirvala {
namespace {

constexpr double NEUTRAL_GAIN = 50;

/// The level falls by this much per frame, so that a meter read five times a second misses no word.
constexpr double LEVEL_DECAY = 0.85;

/// A longer backlog would make the echo arrive before the sound that causes it.
constexpr size_t MAX_PLAYED_BACKLOG = 4 * SpeechFrame::SIZE;

// Full scale is 32767 both ways, so -32768 never comes out; louder samples are clipped.
qint16 toPcm(double sample)
{
    return qint16(std::clamp(sample, -1.0, 1.0) * 32767);
}

/// Removes one frame from the front of `samples`; silence while there is less.
SpeechFrame takeFrame(Samples& samples)
{
    SpeechFrame frame;
    if (samples.size() >= SpeechFrame::SIZE) {
        std::transform(samples.begin(), samples.begin() + SpeechFrame::SIZE, frame.samples.begin(), toPcm);
        samples.erase(samples.begin(), samples.begin() + SpeechFrame::SIZE);
    }
    return frame;
}

// Its channel is in the mixer for as long as the object lives; the tap's listener owns it.
class LoopBack {
public:
    LoopBack() { SoundMixer::instance().add(m_channel); }
    ~LoopBack() { SoundMixer::instance().remove(m_channel); }

    void play(const SpeechFrame& frame)
    {
        const auto* bytes = reinterpret_cast<const uint8_t*>(frame.samples.data());
        m_channel->writeLive(m_resampler.convert({SpeechFrame::RATE, 1, AV_SAMPLE_FMT_S16}, &bytes, SpeechFrame::SIZE));
    }

private:
    std::shared_ptr<SoundChannel> m_channel = std::make_shared<SoundChannel>();
    Resampler m_resampler{SoundMixer::RATE, SoundMixer::CHANNELS};
};

} // namespace

/// Cuts the captured sound into frames and takes each through clean-up, gain and metering.
class Microphone::Pipeline {
public:
    explicit Pipeline(Microphone& microphone) : m_microphone(microphone)
    {
        if (microphone.m_enhanced && microphone.m_info.hearsRoom)
            m_speakerTap = SoundMixer::instance().tapOutput([this](const Samples& block) { notePlayed(block); });
    }

    void process(const Samples& samples)
    {
        if (samples.empty()) {
            // Both copies are cleared, or the next frame would decay from the old level.
            m_level = 0;
            m_microphone.m_level = 0;
            return;
        }
        m_heard.insert(m_heard.end(), samples.begin(), samples.end());
        while (m_heard.size() >= SpeechFrame::SIZE) {
            SpeechFrame frame = takeFrame(m_heard);
            if (m_microphone.m_info.hearsRoom)
                clean(frame);
            amplify(frame);
            m_microphone.m_taps.deliver(frame);
        }
    }

private:
    void notePlayed(const Samples& block)
    {
        const auto* bytes = reinterpret_cast<const uint8_t*>(block.data());
        const Samples speech = m_playedResampler.convert({SoundMixer::RATE, SoundMixer::CHANNELS, AV_SAMPLE_FMT_FLT},
                                                         &bytes, int(block.size() / SoundMixer::CHANNELS));
        // Guards the backlog, which is filled from the mixer's output and emptied by the capture.
        const std::lock_guard lock(m_playedMutex);
        m_played.insert(m_played.end(), speech.begin(), speech.end());
        if (m_played.size() > MAX_PLAYED_BACKLOG)
            m_played.erase(m_played.begin(), m_played.end() - MAX_PLAYED_BACKLOG);
    }

    void clean(SpeechFrame& frame)
    {
        const VoiceFilter::Settings wanted{m_microphone.m_enhanced ? m_microphone.echoPath() : 0,
                                           m_microphone.noiseSuppressionLevel()};
        // A changed setting replaces the filter, from the next frame on.
        if (!m_filter || m_filter->settings() != wanted)
            m_filter.emplace(wanted);

        // Held only to take the frame, so that the mixer need not wait for the filter. Without a
        // speaker tap the backlog stays empty and the frame is silence.
        std::unique_lock lock(m_playedMutex);
        const SpeechFrame played = takeFrame(m_played);
        lock.unlock();
        m_filter->apply(frame, played);
    }

    void amplify(SpeechFrame& frame)
    {
        // Brings samples to the -1 to 1 that toPcm expects. At gain 100 a sample of 10000 comes
        // out at about 20000, and one of 20000 is clipped to 32767.
        const double factor = m_microphone.gain() / NEUTRAL_GAIN / 32767;
        int peak = 0;
        for (qint16& sample : frame.samples) {
            sample = toPcm(sample * factor);
            peak = std::max(peak, std::abs(int(sample)));
        }
        // Rises at once and falls slowly: after a peak of 100, silent frames give 85, then 72.25.
        m_level = std::max(peak * 100.0 / 32767, m_level * LEVEL_DECAY);
        m_microphone.m_level = std::round(m_level);
    }

    Microphone& m_microphone;
    Samples m_heard;
    std::optional<VoiceFilter> m_filter;
    double m_level = 0;

    Resampler m_playedResampler{SpeechFrame::RATE, 1};
    std::mutex m_playedMutex;
    Samples m_played;
    // Declared last and so destroyed first, before the resampler, mutex and backlog that its
    // callback uses.
    Tap m_speakerTap;
};

Microphone::Microphone(MicrophoneInfo info, bool enhanced)
    : m_info(std::move(info)), m_enhanced(enhanced), m_taps([this](bool used) { setCapturing(used); })
{
}

Microphone::~Microphone() = default;

void Microphone::setGain(double gain)
{
    // NaN fails the comparison and so becomes 0.
    m_gain = gain > 0 ? std::min(gain, 100.0) : 0;
}

void Microphone::setEchoPath(int ms)
{
    m_echoPath = std::clamp(ms, 16, 1024);
}

void Microphone::setLoopBack(bool on)
{
    if (!on)
        m_loopBack.reset();
    else if (!m_loopBack)
        m_loopBack = tap([output = std::make_shared<LoopBack>()](const SpeechFrame& frame) { output->play(frame); });
}

void Microphone::setCapturing(bool on)
{
    m_capture.reset();
    m_level = 0;
    // Each opening gets a new pipeline, so no leftover samples or echo backlog carry over from the
    // last one.
    if (on)
        m_capture = m_info.open(
            [pipeline = std::make_shared<Pipeline>(*this)](const Samples& samples) { pipeline->process(samples); });
}

} // namespace mirvala
