// A cell that sends a video file in place of the own camera: it plays the file and relays each tag to its viewers.
#pragma once

#include "classroom/video/window/RCVideoWndCellBase.h"

namespace mirvala {

class ClipStream;
class FileNetStream;
class RCClip;
struct NetStatus;

/// The file plays on a stream of its own, shown in the cell; every tag fed is sent, as it is fed, on the published
/// stream as "onMediaData" or "onScriptData". A viewer that connects gets the decoder's configuration again before
/// the next key frame. As a viewer the cell plays another node's stream. No group of the classroom makes one; the
/// video mediator drives it where a group holds one.
class RCVideoWndCellP2p : public RCVideoWndCellBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    RCVideoWndCellP2p(RCClip& clip, const QString& confID, int channelID);
    ~RCVideoWndCellP2p() override;

    /// Without a name the stream publishes under the cell's own.
    void publish(bool video = true, bool audio = true, const QString& name = {});
    void close();
    /// Keeps the peer id and the name of the last call where none is given.
    void play(const QString& peerID = {}, const QString& streamName = {}, int role = 0);
    /// Back to the start of the file, paused.
    void stop();
    void preview();
    void togglePause();
    void pause();
    void resume();
    void seek(double seconds);

    void setDelay(double seconds);
    /// Of the file, from its metadata; whole seconds.
    int duration() const;
    void setVolume(double volume);
    double volume() const;
    double time() const;
    /// A new download, from its start.
    void setSource(const QString& address);
    QString playPeerID() const { return m_playPeerID; }
    QString streamName() const { return m_streamName; }

    bool isPublished() const { return m_published; }
    bool isPlayed() const { return m_played; }
    bool paused() const { return m_paused; }
    FileNetStream* fileStream() const { return m_streamP2pSrc.get(); }
    ClipStream* publishStream() const { return m_streamPublished.get(); }
    ClipStream* playStream() const { return m_streamPlayed.get(); }
    const QStringList& peerStreams() const { return m_peerStreams; }

protected:
    std::optional<StreamInfo> streamInfo() const override;
    int stageVideoWidth() const;
    int stageVideoHeight() const;
    void streamEvent(const NetStatus& status);
    void destroyPlayStream();

private:
    void createFileStream();
    void relay(const char* message, const QByteArray& tag);
    void onNetStatus(bool connected);
    void onMicLevelInfo();

    RCClip& m_clip;
    QString m_streamName;
    std::unique_ptr<FileNetStream> m_streamP2pSrc;
    std::unique_ptr<ClipStream> m_streamPublished;
    std::unique_ptr<ClipStream> m_streamPlayed;
    QStringList m_peerStreams;
    QString m_peerID;
    QString m_playPeerID;
    double m_bufferTime;
    bool m_published = false;
    bool m_played = false;
    bool m_paused = false;
    Timer m_micLevelTimer{200ms, Timer::Repeating, [this] { onMicLevelInfo(); }};
};

} // namespace mirvala
