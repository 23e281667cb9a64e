// The encoders of published streams. Neither holds anything back: what goes in comes out at once.
#pragma once

#include "streaming/VideoSettings.h"
#include "streaming/codec/Ffmpeg.h"
#include "streaming/codec/SpeechFrame.h"
#include "streaming/codec/VideoFrame.h"

#include <QList>

namespace mirvala {

/// Encodes pictures as FLV bodies.
class VideoEncoder {
public:
    /// `settings` must name a size and a frame rate.
    explicit VideoEncoder(const VideoSettings& settings);

    const VideoSettings& settings() const { return m_settings; }

    /// The picture's body, preceded by the decoder's configuration where the codec has one and it is due.
    QList<QByteArray> encode(const VideoFrame& picture);

private:
    VideoSettings m_settings;
    ffmpeg::Owned<AVCodecContext> m_context;
    FrameConverter m_converter;
    qint64 m_frameCount = 0;
};

/// Encodes speech as FLV bodies of wide-band Speex.
class SpeexEncoder {
public:
    struct Settings {
        int quality = 6;          ///< 0 to 10.
        bool detectVoice = false; ///< Spend few bits on silence.

        bool operator==(const Settings&) const = default;
    };

    explicit SpeexEncoder(const Settings& settings);

    const Settings& settings() const { return m_settings; }

    /// Empty when the encoder is not available.
    QByteArray encode(const SpeechFrame& speech);

private:
    Settings m_settings;
    ffmpeg::Owned<AVCodecContext> m_context;
};

} // namespace mirvala
