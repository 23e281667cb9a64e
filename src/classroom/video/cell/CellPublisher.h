// Sends the user's camera and microphone on a cell's channel.
#pragma once

#include "classroom/video/cell/ClassPush.h"
#include "classroom/video/cell/PictureEncoding.h"
#include "classroom/video/link/ClipStream.h"

namespace mirvala {

class Camera;
class Microphone;
class RCRstartBrowerPrompt;
class RCVideoWndCell;

/// The stream exists from the first device to the last. On a desktop a second one may carry a copy for iOS players.
class CellPublisher : public QObject {
public:
    explicit CellPublisher(RCVideoWndCell& cell);

    void publish(bool video = true, bool audio = true, const QString& name = {});
    // False while the clip is down. A missing device is only logged: the stream goes on without it.
    bool publishCamera(const QString& name = {});
    bool publishMicrophone();
    void closeCamera();
    void closeMicrophone();
    void close();
    void release() { m_push.release(); }

    /// Announces the stream to the server once more.
    void publishAgain();
    /// Goes on under the name that the user's new role gives, where names carry the role.
    void followOwnRole(int role);
    /// Replaces the streams of a lost connection.
    void rebuildStreams();

    // Changes of the settings. The first two publish anew with the device that the settings now hold.
    void setCamera();
    void setMicrophone();
    void setResolution();
    void setSourceSize(int width, int height);
    void setFramerate(int fps);
    void setBitrate(int bytesPerSecond);

    bool published() const { return m_published; }
    bool publishesVideo() const { return m_publishVideo; }
    bool publishesAudio() const { return m_publishAudio; }
    // The devices that are being sent; null for one that is not.
    Camera* camera() const;
    Microphone* microphone() const;

    ClipStream* stream() const { return m_stream.get(); }
    /// The stream and its copy, of those that exist.
    QList<NetStream*> streams() const;
    const PictureEncoding& encoding() const { return m_encoding; }

private:
    bool openStreams(const char* operation);
    void createPublishStream();
    void announceStreams();
    void attachDevices();
    void dropStreamsIfUnused();
    void dropStreams();
    void refused();
    void publishAfterRefusal();
    void restart();
    void applyEncoding();
    void warnIfUnnamed(const QString& deviceName);
    void onMicLevelInfo();

    RCVideoWndCell& m_cell;
    const bool m_publishIOSStream;
    std::unique_ptr<ClipStream> m_stream;
    std::unique_ptr<ClipStream> m_streamForIOS;
    bool m_published = false;
    int m_announcedRole = NR_NORMAL; ///< the role whose name the stream went out under
    bool m_publishVideo = false;
    bool m_publishAudio = false;

    PictureEncoding m_encoding;
    ClassPush m_push{m_cell};
    RCRstartBrowerPrompt* m_restartPrompt = nullptr;
    Timer m_micLevelTimer{200ms, Timer::Repeating, [this] { onMicLevelInfo(); }};
    Timer m_retryTimer{3s, Timer::Once, [this] { publishAfterRefusal(); }};
};

} // namespace mirvala
