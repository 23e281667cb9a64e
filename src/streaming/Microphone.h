// A microphone. It captures while it is attached to a stream or looped back, and is off otherwise.
#pragma once

#include "streaming/codec/SpeechFrame.h"
#include "streaming/devices/DeviceInfo.h"
#include "streaming/devices/Taps.h"

#include <QObject>

#include <atomic>

namespace mirvala {

/// Microphones come from `MediaDevices` and live as long as the application. Their sound is always
/// sent as Speex at 16 kHz, one frame to a packet, and no level counts as too silent to send.
class Microphone : public QObject {
public:
    /// An enhanced microphone cancels the echo of what the mixer plays.
    Microphone(MicrophoneInfo info, bool enhanced);
    ~Microphone() override;

    QString name() const { return m_info.name; }
    bool enhanced() const { return m_enhanced; }
    bool capturing() const { return m_capture != nullptr; }

    /// How loud it is at the moment, 0 to 100; -1 while the microphone is off.
    double activityLevel() const { return capturing() ? m_level.load() : -1; }

    /// 0 to 100; 50 leaves the sound as it is.
    double gain() const { return m_gain; }
    void setGain(double gain);

    /// Speex quality, 0 to 10.
    int encodeQuality() const { return m_encodeQuality; }
    void setEncodeQuality(int quality) { m_encodeQuality = quality; }

    /// Whether the encoder spends fewer bits on silence. Never for a synthetic tone, which it would take for noise.
    bool voiceActivityDetection() const { return m_voiceActivityDetection && m_info.hearsRoom; }
    void setVoiceActivityDetection(bool on) { m_voiceActivityDetection = on; }

    /// In negative decibels; 0 switches it off.
    int noiseSuppressionLevel() const { return m_noiseSuppressionLevel; }
    void setNoiseSuppressionLevel(int decibels) { m_noiseSuppressionLevel = decibels; }

    /// The longest echo that an enhanced microphone cancels, in milliseconds.
    int echoPath() const { return m_echoPath; }
    void setEchoPath(int ms);

    /// Plays the microphone on the own speaker.
    bool loopBack() const { return m_loopBack != nullptr; }
    void setLoopBack(bool on);

    /// Keeps the microphone on and calls `listener` on its thread with every cleaned frame.
    Tap tap(Taps<SpeechFrame>::Listener listener) { return m_taps.add(std::move(listener)); }

private:
    class Pipeline;

    void setCapturing(bool on);

    const MicrophoneInfo m_info;
    const bool m_enhanced;
    std::atomic<double> m_level = 0;
    std::atomic<double> m_gain = 50;
    std::atomic_int m_encodeQuality = 6;
    std::atomic_bool m_voiceActivityDetection = true;
    std::atomic_int m_noiseSuppressionLevel = -30;
    std::atomic_int m_echoPath = 128;
    Taps<SpeechFrame> m_taps;
    Capture m_capture;
    Tap m_loopBack;
};

} // namespace mirvala
