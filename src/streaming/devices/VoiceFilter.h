// Removes the speaker's echo and steady noise from what a microphone hears.
#pragma once

#include "streaming/codec/SpeechFrame.h"

struct SpeexEchoState_;
struct SpeexPreprocessState_;

namespace mirvala {

class VoiceFilter {
public:
    struct Settings {
        int echoPathMs = 0;         ///< 0 leaves echo alone.
        int noiseSuppressionDb = 0; ///< Negative; 0 leaves noise alone.

        bool operator==(const Settings&) const = default;
    };

    explicit VoiceFilter(const Settings& settings);
    ~VoiceFilter();
    Q_DISABLE_COPY_MOVE(VoiceFilter)

    const Settings& settings() const { return m_settings; }

    /// `played` is what went to the speaker meanwhile; its echo may come later, never earlier.
    void apply(SpeechFrame& heard, const SpeechFrame& played);

private:
    Settings m_settings;
    SpeexEchoState_* m_echo = nullptr;
    SpeexPreprocessState_* m_noise = nullptr;
};

} // namespace mirvala
