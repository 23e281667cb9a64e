// One stream of one client of the media stand-in, which publishes, plays a live stream or replays a recording.
#pragma once

#include "devserver/media/Viewer.h"

#include <memory>

namespace mirvala {

class LiveStream;
class MediaClient;
class MediaServer;
class Recording;
class Replay;

// At most one of m_published, m_watched and m_replay is set at a time. The Viewer side is private,
// so only the stream itself can pass itself on to a live stream or a replay.
class ServedStream : private Viewer {
public:
    ServedStream(MediaServer& server, MediaClient& client, quint32 id);
    virtual ~ServedStream();

    void obey(const RtmpCommand& command);
    void receive(RtmpMessage message);
    void setClientBuffer(qint64 ms);

private:
    void show(const RtmpMessage& message) override;
    void notify(const QString& code) override;
    qint64 backlog() const override;
    bool takesVideo() const override { return m_receivesVideo; }

    void publish(const QString& name, const QString& mode);
    bool takeInstruction(RtmpMessage& message);
    // Needs m_published, whose introduction it writes to the new file.
    void startRecording(const QString& name);
    void play(const QString& name, double start);
    void setPaused(bool paused);
    void seek(qint64 positionMs);
    void setReceiveVideo(bool on);
    void refuse(const QString& code);
    void close();

    MediaServer& m_server;
    // The client owns this stream, so the reference holds for the stream's whole life.
    MediaClient& m_client;
    const quint32 m_id;
    QString m_name;

    std::shared_ptr<LiveStream> m_published;
    // Set only while publishing; close() drops it before it ends the publication.
    std::unique_ptr<Recording> m_recording;

    std::shared_ptr<LiveStream> m_watched;
    std::unique_ptr<Replay> m_replay;
    qint64 m_clientBufferMs = 0;
    bool m_receivesAudio = true;
    bool m_receivesVideo = true;
    bool m_paused = false;
    // True from the start and after close(), so the first picture sent is a key frame.
    bool m_awaitsKeyFrame = true;
};

} // namespace mirvala
