/*
 * Passes each microphone frame through Speex, first the echo canceller and then the noise
 * suppressor, both optional. With default settings neither state exists and apply() leaves the
 * frame as it is.
 */
#include "streaming/devices/VoiceFilter.h"

#include <speex/speex_echo.h>
#include <speex/speex_preprocess.h>

namespace mirvala {
namespace {

/// Sound waits this long in the buffers of speaker and microphone, on top of its way through the room.
constexpr int DEVICE_DELAY_MS = 140;

} // namespace

VoiceFilter::VoiceFilter(const Settings& settings) : m_settings(settings)
{
    if (settings == Settings{})
        return;

    m_noise = speex_preprocess_state_init(SpeechFrame::SIZE, SpeechFrame::RATE);
    speex_preprocess_ctl(m_noise, SPEEX_PREPROCESS_SET_NOISE_SUPPRESS, &m_settings.noiseSuppressionDb);
    if (settings.echoPathMs > 0) {
        int rate = SpeechFrame::RATE;
        // The filter length is in samples: an echo path of 100 ms at 16000 Hz would give 240 *
        // 16000 / 1000 = 3840.
        m_echo = speex_echo_state_init(SpeechFrame::SIZE, (settings.echoPathMs + DEVICE_DELAY_MS) * rate / 1000);
        speex_echo_ctl(m_echo, SPEEX_ECHO_SET_SAMPLING_RATE, &rate);
        // Lets the preprocessor also suppress the echo that the canceller leaves behind.
        speex_preprocess_ctl(m_noise, SPEEX_PREPROCESS_SET_ECHO_STATE, m_echo);
    }
}

VoiceFilter::~VoiceFilter()
{
    if (m_noise)
        speex_preprocess_state_destroy(m_noise);
    if (m_echo)
        speex_echo_state_destroy(m_echo);
}

void VoiceFilter::apply(SpeechFrame& heard, const SpeechFrame& played)
{
    if (m_echo) {
        // The canceller needs separate input and output buffers, and `heard` receives the output.
        const SpeechFrame withEcho = heard;
        speex_echo_cancellation(m_echo, withEcho.samples.data(), played.samples.data(), heard.samples.data());
    }
    if (m_noise)
        speex_preprocess_run(m_noise, heard.samples.data());
}

} // namespace mirvala
