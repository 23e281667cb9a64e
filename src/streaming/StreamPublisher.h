// The publishing half of a NetStream: encodes the attached devices on their threads and sends the result.
#pragma once

#include "streaming/RateMeter.h"
#include "streaming/StreamInfo.h"
#include "streaming/VideoSettings.h"
#include "streaming/devices/Taps.h"
#include "streaming/rtmp/StreamChannel.h"

#include <atomic>

namespace mirvala {

class Camera;
class Microphone;

/// Stamps sound frames by counting them, while following real time as each arrives.
class SoundFrameClock {
public:
    /// The stamp of a frame of `durationMs` that was complete at `nowMs`.
    qint64 next(qint64 nowMs, qint64 durationMs);

private:
    /// In fractions of a millisecond: a difference smaller than the frames to follow it in would otherwise never be
    /// followed, and a microphone whose clock is a little off would stay that far from real time.
    double m_timeMs = 0;
};

/// On a slow link pictures are skipped before they are encoded, so every one that is sent can be decoded.
/// Sound is skipped only on a link that has all but stopped; data messages never are.
class StreamPublisher : public QObject, private RtmpSession::Stream {
public:
    explicit StreamPublisher(Dispatcher& events);
    ~StreamPublisher() override;

    void start(RtmpSession& session, const QString& name, bool record);
    void stop();
    bool isLive() const { return m_live; }
    void setPaused(bool paused);

    void setCamera(Camera* camera);
    void setMicrophone(Microphone* microphone);
    void setVideoSettings(const std::optional<VideoSettings>& settings);

    bool send(const DataMessage& message);

    qint64 timeMs() const;
    StreamInfo info() const;

private:
    struct Track {
        const RtmpMessage::Type type;
        const qint64 maxBacklog;
        const int maxInTransit;

        int epoch = 0; ///< Counts the encoders, so that the late output of a replaced one is ignored.
        qint64 lastTimeMs = 0;
        LossMeter loss{};
        std::atomic_bool congested = false;
        std::atomic_int inTransit = 0; ///< Between the device's thread and ours.
        Tap tap{};
    };

    using Encode = std::function<QList<QByteArray>()>;

    void statusReceived(const NetStatus& status) override;
    void messageReceived(const RtmpMessage&) override {}
    void foundRecorded() override {}

    void tapDevices();
    void tapCamera();
    void tapMicrophone();
    void encodeUnlessCongested(Track& track, int epoch, qint64 capturedAtMs, const Encode& encode);
    void sendMedia(Track& track, qint64 capturedAtMs, const QList<QByteArray>& bodies);
    void write(const RtmpMessage& message);

    Dispatcher& m_events;
    std::unique_ptr<StreamChannel> m_channel;
    bool m_live = false;
    bool m_paused = false;
    qint64 m_startedAtMs = 0;
    std::vector<RtmpMessage> m_held; ///< Data messages from before the server's consent.
    qint64 m_heldBytes = 0;
    RateMeter m_bytes;
    RateMeter m_frames;

    QPointer<Camera> m_camera;
    QPointer<Microphone> m_microphone;
    std::optional<VideoSettings> m_videoSettings;
    Track m_video;
    Track m_audio;
};

} // namespace mirvala
