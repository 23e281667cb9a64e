// One stream on a media connection, which either publishes devices and messages or plays what another publishes.
#pragma once

#include "streaming/NetStatus.h"
#include "streaming/StreamInfo.h"
#include "streaming/VideoFeed.h"
#include "streaming/VideoSettings.h"

#include <QPointer>

namespace mirvala {

class Camera;
class Microphone;
class NetConnection;
class StreamPlayer;
class StreamPublisher;

/// Raises NET_STATUS and STREAM_MESSAGE. A listener may close, restart or destroy the stream.
/// Destroying it closes it. When its connection ends it falls silent until the next `publish` or `play`.
/// Times are in seconds.
class NetStream : public QObject, public Dispatcher {
public:
    enum class PublishMode { Live, Record };

    /// Whatever the peer id, the stream goes through the server. `connection` is null for `playAppended`.
    explicit NetStream(NetConnection* connection, const QString& peerId = {}, QObject* parent = nullptr);
    ~NetStream() override;

    QString peerId() const { return m_peerId; }

    /// Chooses the connection of the next `publish` or `play`.
    void attach(NetConnection* connection);

    /// Ends publishing or playing and detaches the devices. The last picture and the settings stay.
    void close();

    /// A published stream sends no sound and picture while paused; a live one misses what passes meanwhile.
    void pause();
    void resume();
    void togglePause();
    bool paused() const { return m_paused; }

    /// Since `publish`; or the position of what is played, which for a live stream starts at 0.
    double time() const;
    StreamInfo info() const;

    // Publishing

    /// Replaces what the stream did before; attached devices stay. Reports Publish.Start or Publish.BadName.
    void publish(const QString& name, PublishMode mode = PublishMode::Live);

    /// At any time, before or while publishing; null detaches.
    void attachCamera(Camera* camera);
    void attachMicrophone(Microphone* microphone);

    /// Without settings the picture is H.263 with the camera's mode and quality.
    void setVideoSettings(const std::optional<VideoSettings>& settings);

    /// Sends a data message; one sent before Publish.Start waits for it. A slow link never drops it.
    /// False if nothing is published or the message exceeds RTMP's 16 MB.
    bool sendMessage(const QString& name, const amf::Value& argument);

    // Playing

    /// Replaces what the stream did before. A live stream that is not yet published is waited for.
    void play(const QString& name, PlaySource source = PlaySource::LiveOrRecorded);

    /// For recordings. Reports Seek.Notify; when paused, the picture of the new position is shown.
    void seek(double seconds);

    /// For `VideoItem::attachFeed`.
    VideoFeed& video() { return m_video; }

    /// What is gathered before playing starts or goes on. With 0, the default, all plays as it arrives.
    double bufferTime() const { return m_playSettings.bufferTime; }
    void setBufferTime(double seconds);

    /// A live stream that has gathered more skips ahead; 0 is no limit.
    double bufferTimeMax() const { return m_playSettings.bufferTimeMax; }
    void setBufferTimeMax(double seconds);

    void receiveAudio(bool on);
    void receiveVideo(bool on);

    /// 0 to 1, on top of the mixer's master volume.
    double volume() const { return m_playSettings.volume; }
    void setVolume(double volume);

    // Playing FLV bytes that the owner supplies

    void playAppended();

    /// A file header first, then tags, cut anywhere. Bytes that are no FLV report Play.Failed.
    void appendBytes(const QByteArray& bytes);

    /// Drops what is buffered; whole tags follow, and `time()` counts from 0 at the first of them.
    void resetAppended();

    /// Nothing follows for now: what is buffered plays out.
    void endAppended();

private:
    StreamPlayer& startPlayer();
    void applyPlaySettings();
    void stopActivity();
    void reportSoon(const NetStatus& status);

    QPointer<NetConnection> m_connection;
    const QString m_peerId;
    PlaySettings m_playSettings;
    bool m_paused = false;
    int m_activity = 0;
    VideoFeed m_video;
    std::unique_ptr<StreamPublisher> m_publisher;
    std::unique_ptr<StreamPlayer> m_player;
};

} // namespace mirvala
