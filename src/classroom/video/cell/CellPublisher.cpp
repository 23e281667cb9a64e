#include "classroom/video/cell/CellPublisher.h"

#include "classroom/video/cell/RCVideoWndCell.h"
#include "classroom/video/link/StreamNames.h"
#include "classroom/video/settings/RCMediaSettings.h"
#include "classroom/video/window/Prompts.h"
#include "classroom/video/window/VideoUIComponent.h"
#include "foundation/Config.h"
#include "foundation/Util.h"

namespace mirvala {
namespace {

bool encodesH264()
{
    return config().useAVC && !Util::isMobilePlatform();
}

} // namespace

CellPublisher::CellPublisher(RCVideoWndCell& cell)
    : m_cell(cell), m_publishIOSStream(config().sendIOSStream && !Util::isMobilePlatform())
{
}

Camera* CellPublisher::camera() const
{
    return m_publishVideo ? mediaSettings().camera.data() : nullptr;
}

Microphone* CellPublisher::microphone() const
{
    return m_publishAudio ? mediaSettings().microphone.data() : nullptr;
}

QList<NetStream*> CellPublisher::streams() const
{
    QList<NetStream*> all{m_stream.get(), m_streamForIOS.get()};
    all.removeAll(nullptr);
    return all;
}

// Opening

void CellPublisher::publish(bool video, bool audio, const QString& name)
{
    if (!m_cell.clips().live.connected())
        return m_cell.log().warn("publish failed because of unconnected.");

    m_cell.setStreamName(name);
    m_cell.setStreamName(config().publishStreamName.value_or(""));
    m_cell.watchdog().start();
    m_cell.refreshDetails(true);
    m_micLevelTimer.start();
    createPublishStream();

    if (video)
        publishCamera();
    if (audio)
        publishMicrophone();
    if (config().enableRecord)
        m_cell.recorder().startRecord();
    m_published = true;
}

bool CellPublisher::publishCamera(const QString& name)
{
    if (!m_publishVideo)
        m_cell.setStreamName(name);
    if (!openStreams("publishCamera"))
        return false;
    if (m_publishVideo)
        return true;

    RCMediaSettings& settings = mediaSettings();
    if (!settings.camera)
        settings.getCamera();
    if (!settings.camera) {
        m_cell.log().error("publishCamera, no camera");
        return true;
    }

    m_publishVideo = m_cell.hasVideo = true;
    m_cell.videoPlayer().attachCamera(settings.camera);
    attachDevices();
    if (config().enableRecord)
        m_cell.recorder().startRecord();
    warnIfUnnamed(settings.camera->name());
    m_push.startPushMessage();
    return true;
}

bool CellPublisher::publishMicrophone()
{
    if (!openStreams("publishMicrophone"))
        return false;
    if (m_publishAudio)
        return true;

    RCMediaSettings& settings = mediaSettings();
    if (!settings.microphone)
        settings.getAdvancedMicrophone();
    if (!settings.microphone) {
        m_cell.log().error("publishMicrophone, no microphone");
        return true;
    }

    // A gain chosen while nothing was sent, as a mute or an unmute of a closed microphone, reaches only the settings:
    // the class hears the microphone as the user left it.
    settings.microphone->setGain(settings.micGain);
    m_publishAudio = m_cell.hasAudio = true;
    attachDevices();
    warnIfUnnamed(settings.microphone->name());
    m_push.getVoice();
    m_micLevelTimer.start();
    return true;
}

bool CellPublisher::openStreams(const char* operation)
{
    if (!m_cell.clips().live.connected()) {
        m_cell.log().error(QString("%1 failed because of unconnected.").arg(operation));
        return false;
    }
    createPublishStream();
    if (!std::exchange(m_published, true)) {
        announceStreams();
        attachDevices();
    }
    return true;
}

void CellPublisher::createPublishStream()
{
    RCClip& clip = m_cell.clips().live;
    if (!m_stream) {
        m_encoding.size = {mediaSettings().camWidth, mediaSettings().camHeight};
        m_stream = m_cell.makeStream(clip, clip.publishPeerID(), "published_");
        if (encodesH264())
            m_stream->setVideoSettings(m_encoding.h264());
        m_stream->listen(NET_STATUS, this, [this](const NetStatus& status) {
            if (status.code == netstatus::PUBLISH_BAD_NAME)
                refused();
            else
                m_cell.recorder().hear(status);
        });
    }
    if (m_publishIOSStream && !m_streamForIOS) {
        m_streamForIOS = m_cell.makeStream(clip, RCClip::CONNECT_TO_FMS, "publishedForIOS_");
        m_streamForIOS->setVideoSettings(m_encoding.plain());
    }
}

// The row is ours, so the name is too: whoever the server still finds under it is gone, most often this client's own
// connection from before a lost link, whose end has not reached the server yet. The devices stay wished for, and the
// stream asks again until the server has let the name go.
void CellPublisher::refused()
{
    m_cell.log().warn("publish refused, the name is still in use: " + m_cell.streamName());
    dropStreams();
    if (m_publishVideo || m_publishAudio)
        m_retryTimer.start();
}

void CellPublisher::publishAfterRefusal()
{
    if ((!m_publishVideo && !m_publishAudio) || m_published)
        return;
    // No stream is left for the next connection to rebuild: the wait goes on until there is a link to ask on.
    if (!m_cell.clips().live.connected())
        return m_retryTimer.start();
    const bool wasHost = m_announcedRole == NR_MASTER;
    if (!openStreams("publishAfterRefusal"))
        return;
    m_push.startOnNewStream(wasHost);
    if (m_publishAudio)
        m_micLevelTimer.start();
    // What the refused stream was to record goes on on this one.
    m_cell.recorder().continueOnNewStream();
}

void CellPublisher::announceStreams()
{
    m_announcedRole = config().isHost() ? NR_MASTER : NR_NORMAL;
    m_stream->publish(streamnames::addOwnerRoleToStreamNameForPublish(m_cell.streamName()));
    if (m_streamForIOS)
        m_streamForIOS->publish(m_cell.streamNameForIOS());
}

void CellPublisher::attachDevices()
{
    for (NetStream* stream : streams()) {
        stream->attachCamera(camera());
        stream->attachMicrophone(microphone());
    }
    m_cell.recorder().attachDevices();
}

void CellPublisher::warnIfUnnamed(const QString& deviceName)
{
    if (!deviceName.trimmed().isEmpty())
        return;
    if (!m_restartPrompt)
        m_restartPrompt = makeView<RCRstartBrowerPrompt>(this);
    m_restartPrompt->open();
    m_restartPrompt->center(&m_cell);
}

void CellPublisher::publishAgain()
{
    if (m_stream && m_published && !m_stream->isDead())
        announceStreams();
}

// Whoever plays the stream from now on, a pupil who comes later or a viewer whose link comes back, asks for it under
// the name of the role that the user has now; the old name would be published to nobody.
void CellPublisher::followOwnRole(int role)
{
    if (!m_stream || !m_published || m_stream->isDead())
        return;
    const QString name = streamnames::addOwnerRoleToStreamNameForPlay(role, m_cell.streamName());
    if (name != streamnames::addOwnerRoleToStreamNameForPlay(m_announcedRole, m_cell.streamName())) {
        // The push is asked for on the stream under the host's name: it ends before that name is left, and begins
        // once it is taken.
        if (role != NR_MASTER)
            m_push.stopAsHost();
        m_stream->publish(name);
        if (role == NR_MASTER)
            m_push.startAsHost();
    }
    m_announcedRole = role;
}

void CellPublisher::rebuildStreams()
{
    // They keep the devices on until the new ones have them.
    const auto dead = std::move(m_stream);
    const auto deadCopy = std::move(m_streamForIOS);
    const bool wasHost = m_announcedRole == NR_MASTER;

    createPublishStream();
    attachDevices();
    if (m_published) {
        announceStreams();
        m_push.startOnNewStream(wasHost);
    }
    m_cell.watchdog().start();
    m_micLevelTimer.start();
}

// Closing

void CellPublisher::closeCamera()
{
    if (std::exchange(m_publishVideo, false))
        m_cell.videoPlayer().attachCamera(nullptr);
    m_cell.hasVideo = false;
    m_push.restartPush();
    attachDevices();
    dropStreamsIfUnused();
}

void CellPublisher::closeMicrophone()
{
    m_publishAudio = m_cell.hasAudio = false;
    m_push.restartPush();
    m_push.stopVoice();
    m_micLevelTimer.stop();
    attachDevices();
    dropStreamsIfUnused();
}

void CellPublisher::close()
{
    closeCamera();
    closeMicrophone();
}

void CellPublisher::dropStreamsIfUnused()
{
    if (m_publishVideo || m_publishAudio)
        return;
    m_retryTimer.stop();
    m_cell.recorder().finish(); // while there is still a stream to say so on
    dropStreams();
}

void CellPublisher::dropStreams()
{
    m_stream.reset();
    m_streamForIOS.reset();
    m_published = false;
    m_micLevelTimer.stop();
}

// Settings

void CellPublisher::setCamera()
{
    if (m_published && m_publishVideo)
        restart();
}

void CellPublisher::setMicrophone()
{
    if (m_published && m_publishAudio)
        restart();
}

void CellPublisher::restart()
{
    if (!m_cell.clips().live.connected()) {
        // Nothing could be published now, and the next connection rebuilds the streams anyway.
        m_cell.videoPlayer().attachCamera(camera());
        return attachDevices();
    }
    const bool video = m_publishVideo;
    const bool audio = m_publishAudio;
    m_cell.close();
    publish(video, audio);
}

void CellPublisher::setResolution()
{
    m_encoding.size = Util::getResolutionFromIndex(quint32(mediaSettings().resolutionIndex)).size();
    // The streams take the size even while the camera is off, for they send it in the size they have when it comes
    // back on.
    if (encodesH264()) {
        if (camera())
            m_encoding.applyTo(*camera());
        applyEncoding();
    } else if (m_streamForIOS) {
        // The camera settings have given the camera its new size, which the main stream keeps without H.264: the copy
        // takes it as well.
        m_streamForIOS->setVideoSettings(m_encoding.plain());
    }
    m_cell.autoFit();
}

void CellPublisher::setSourceSize(int width, int height)
{
    const QSize size(width, height);
    if (std::exchange(m_encoding.size, size) != size && camera()) {
        m_encoding.applyTo(*camera());
        applyEncoding();
    }
}

void CellPublisher::setFramerate(int fps)
{
    if (std::exchange(m_encoding.fps, fps) != fps && mediaSettings().camera)
        m_encoding.applyTo(*mediaSettings().camera);
}

void CellPublisher::setBitrate(int bytesPerSecond)
{
    m_encoding.otherBandwidth = bytesPerSecond;
    if (!m_stream)
        return;
    VideoSettings settings = m_encoding.h264();
    settings.bandwidth = bytesPerSecond;
    m_stream->setVideoSettings(settings);
}

// The plain copy takes the new size with the main stream: a copy held at its first size would show the picture of a
// wider camera cut at both sides.
void CellPublisher::applyEncoding()
{
    if (m_stream)
        m_stream->setVideoSettings(m_encoding.h264());
    if (m_streamForIOS)
        m_streamForIOS->setVideoSettings(m_encoding.plain());
}

void CellPublisher::onMicLevelInfo()
{
    if (!m_stream)
        return;
    const Microphone* chosen = mediaSettings().microphone;
    const int level = chosen ? std::max(0, qRound(chosen->activityLevel())) : 0;
    m_cell.updateMicLevel(level);
    m_stream->sendMessage("onMicLevel", amf::Object{{"timestamp", m_stream->time()}, {"level", level}});
}

} // namespace mirvala
