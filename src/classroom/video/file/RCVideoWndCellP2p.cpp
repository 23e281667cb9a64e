#include "classroom/video/file/RCVideoWndCellP2p.h"

#include "classroom/video/file/FileNetStream.h"
#include "classroom/video/link/ClipStream.h"
#include "classroom/video/link/MediaDataEvent.h"
#include "classroom/video/window/VideoUIComponent.h"
#include "foundation/Config.h"
#include "runtime/Numbers.h"
#include "streaming/SoundMixer.h"

#include <QUrl>

namespace mirvala {
namespace {

const QString PEER_CONNECT_SUCCESS = "NetStream.Connect.Success";
const QString PEER_CONNECT_CLOSED = "NetStream.Connect.Closed";

} // namespace

RCVideoWndCellP2p::RCVideoWndCellP2p(RCClip& clip, const QString& confID, int channelID)
    : RCVideoWndCellBase(channelID, "RCVideoWndCellP2p_" + QString::number(channelID)), m_clip(clip),
      m_streamName(confID + '_' + QString::number(channelID)), m_bufferTime(config().bufferTime)
{
    setObjectName("relayCell");
    createFileStream();
    m_clip.listen(RCClip::PEER_CONNECTED, this, [this] {
        if (m_streamP2pSrc)
            m_streamP2pSrc->requestHeader();
    });
    m_clip.listen(RCClip::NET_CONNECTED, this, [this] { onNetStatus(true); });
    m_clip.listen(RCClip::NET_CLOSED, this, [this] { onNetStatus(false); });
    m_clip.listen(RCClip::NET_FAILURE, this, [this] { onNetStatus(false); });
}

RCVideoWndCellP2p::~RCVideoWndCellP2p()
{
    videoPlayer().attachStream(nullptr);
}

// The file plays on a stream of its own, on no server.
void RCVideoWndCellP2p::createFileStream()
{
    m_streamP2pSrc = std::make_unique<FileNetStream>();
    const QString label = "source_" + QString::number(channel_id());
    auto client = std::make_unique<NetStreamClient>(m_clip, *m_streamP2pSrc, label);
    client->listen(NetStreamClient::NET_DATA, this,
                   [this](const NetStreamClientEvent& data) { m_log.info("onNetData, " + data.handler); });
    m_streamP2pSrc->setClient(std::move(client));
    m_streamP2pSrc->listen(MediaDataEvent::HOOK_MEDIA_DATA, this,
                           [this](const QByteArray& tag) { relay("onMediaData", tag); });
    m_streamP2pSrc->listen(MediaDataEvent::HOOK_SCRIPT_DATA, this,
                           [this](const QByteArray& tag) { relay("onScriptData", tag); });
}

void RCVideoWndCellP2p::relay(const char* message, const QByteArray& tag)
{
    if (m_streamPublished)
        m_streamPublished->sendMessage(message, tag);
}

std::optional<StreamInfo> RCVideoWndCellP2p::streamInfo() const
{
    if (m_streamPublished)
        return m_streamPublished->info();
    if (m_streamPlayed)
        return m_streamPlayed->info();
    return {};
}

// Publishing the file

void RCVideoWndCellP2p::publish(bool video, bool audio, const QString& name)
{
    m_log.info(QString("publish, name:%1, video:%2, audio:%3").arg(name).arg(video).arg(audio));
    if (!m_clip.connected())
        return m_log.warn("publish, the media connection is down");
    if (!m_micLevelTimer.isRunning())
        m_micLevelTimer.start();
    if (!m_streamPublished) {
        m_streamPublished =
            std::make_unique<ClipStream>(m_clip, m_clip.publishPeerID(), "published_" + QString::number(channel_id()));
        m_streamPublished->setBufferTime(0);
        m_streamPublished->setBufferTimeMax(0);
        m_streamPublished->client.listen(NetStreamClient::NET_DATA, this, [this](const NetStreamClientEvent& data) {
            m_log.info("onNetData, " + data.handler);
        });
        m_streamPublished->listen(NET_STATUS, this, &RCVideoWndCellP2p::streamEvent);
    }
    if (!m_published) {
        m_streamPublished->publish(name.isEmpty() ? m_streamName : name);
        m_published = true;
    }
    preview();
}

void RCVideoWndCellP2p::preview()
{
    setVisible(true);
    videoPlayer().setVisible(true);
    if (!m_streamP2pSrc)
        return m_log.warn("preview, no file stream");
    videoPlayer().attachStream(&m_streamP2pSrc->video());
    m_streamP2pSrc->play();
}

void RCVideoWndCellP2p::onMicLevelInfo()
{
    // A file has no microphone to measure.
    if (m_streamPublished)
        m_streamPublished->sendMessage("onMicLevel",
                                       amf::Object{{"timestamp", m_streamPublished->time()}, {"level", 0.0}});
}

void RCVideoWndCellP2p::close()
{
    m_log.info("close");
    m_micLevelTimer.stop();
    m_played = false;
    videoPlayer().attachStream(nullptr);
    m_streamPublished.reset();
    m_streamPlayed.reset();
    m_published = false;
}

// Playing another node

void RCVideoWndCellP2p::play(const QString& peerID, const QString& streamName, int role)
{
    m_log.info(QString("play, peer:%1, name:%2, role:%3").arg(peerID, streamName).arg(role));
    m_played = true;
    m_paused = false;
    if (!m_clip.connected())
        return m_log.warn("play, the media connection is down");
    if (!peerID.isEmpty()) {
        m_peerID = m_playPeerID = peerID;
        destroyPlayStream();
    }
    if (!streamName.isEmpty())
        m_streamName = streamName;
    if (!m_streamPlayed) {
        m_streamPlayed = std::make_unique<ClipStream>(m_clip, m_peerID, "played_" + QString::number(channel_id()));
        m_streamPlayed->setBufferTime(m_bufferTime);
        m_streamPlayed->setBufferTimeMax(m_bufferTime * 2);
        m_streamPlayed->client.listen(NetStreamClient::NET_DATA, this, [this](const NetStreamClientEvent& data) {
            m_log.info("onNetData, " + data.handler);
        });
    }
    videoPlayer().attachStream(&m_streamPlayed->video());
    m_streamPlayed->listen(NET_STATUS, this, &RCVideoWndCellP2p::streamEvent);
    m_streamPlayed->play(m_streamName);
    setVisible(true);
    videoPlayer().setVisible(true);
}

void RCVideoWndCellP2p::destroyPlayStream()
{
    if (!m_streamPlayed)
        return;
    m_streamPlayed->unlisten(this);
    m_streamPlayed->client.unlisten(this);
    videoPlayer().attachStream(nullptr);
    m_streamPlayed.reset();
}

void RCVideoWndCellP2p::stop()
{
    if (m_streamP2pSrc) {
        m_streamP2pSrc->seek(0);
        m_streamP2pSrc->pause();
    }
}

void RCVideoWndCellP2p::togglePause()
{
    if (!m_clip.connected())
        return m_log.warn("togglePause, the media connection is down");
    if (m_streamPublished)
        m_streamPublished->togglePause();
    if (m_streamP2pSrc) {
        m_streamP2pSrc->togglePause();
        m_paused = !m_paused;
    }
}

void RCVideoWndCellP2p::pause()
{
    if (!m_clip.connected())
        return m_log.warn("pause, the media connection is down");
    if (m_streamPublished)
        m_streamPublished->pause();
    if (m_streamPlayed) {
        m_streamPlayed->pause();
        m_paused = true;
    }
}

void RCVideoWndCellP2p::resume()
{
    if (!m_clip.connected())
        return m_log.warn("resume, the media connection is down");
    if (m_streamPublished)
        m_streamPublished->resume();
    if (m_streamPlayed) {
        m_streamPlayed->resume();
        m_paused = false;
    }
}

void RCVideoWndCellP2p::seek(double seconds)
{
    if (!m_clip.connected())
        return m_log.warn("seek, the media connection is down");
    if (m_streamP2pSrc)
        m_streamP2pSrc->seek(seconds);
}

// The file

void RCVideoWndCellP2p::setDelay(double seconds)
{
    m_bufferTime = seconds;
    if (!m_streamP2pSrc)
        return;
    m_streamP2pSrc->pause();
    m_streamP2pSrc->setBufferTime(seconds);
    m_streamP2pSrc->setBufferTimeMax(seconds * 2);
    m_streamP2pSrc->resume();
}

int RCVideoWndCellP2p::duration() const
{
    return m_streamP2pSrc && m_streamP2pSrc->client() ? int(m_streamP2pSrc->client()->duration) : 0;
}

void RCVideoWndCellP2p::setVolume(double volume)
{
    if (m_streamP2pSrc)
        m_streamP2pSrc->setVolume(volume);
}

double RCVideoWndCellP2p::volume() const
{
    return m_streamP2pSrc ? m_streamP2pSrc->volume() : 0;
}

double RCVideoWndCellP2p::time() const
{
    return m_streamP2pSrc ? m_streamP2pSrc->time() : 0;
}

int RCVideoWndCellP2p::stageVideoWidth() const
{
    return m_streamP2pSrc && m_streamP2pSrc->client() ? int(m_streamP2pSrc->client()->videoWidth) : 0;
}

int RCVideoWndCellP2p::stageVideoHeight() const
{
    return m_streamP2pSrc && m_streamP2pSrc->client() ? int(m_streamP2pSrc->client()->videoHeight) : 0;
}

void RCVideoWndCellP2p::setSource(const QString& address)
{
    if (m_streamP2pSrc) {
        m_streamP2pSrc->unlisten(this);
        m_streamP2pSrc->close();
    }
    createFileStream();
    m_streamP2pSrc->setSource(QUrl(address));
    seek(0);
}

// Status

void RCVideoWndCellP2p::streamEvent(const NetStatus& status)
{
    m_log.info(QString("streamEvent, %1, %2, %3x%4")
                   .arg(status.code, status.description)
                   .arg(stageVideoWidth())
                   .arg(stageVideoHeight()));
    if (status.code == PEER_CONNECT_SUCCESS) {
        m_peerStreams << status.details;
        m_log.info("peer streams: " + QString::number(m_peerStreams.size()));
    } else if (status.code == PEER_CONNECT_CLOSED) {
        if (m_peerStreams.removeOne(status.details))
            m_log.info("peer streams: " + QString::number(m_peerStreams.size()));
    } else if (status.code == netstatus::PUBLISH_BAD_NAME) {
        m_streamPublished.reset();
        m_published = false;
    }
}

// A new connection takes the streams anew; a lost one drops them.
void RCVideoWndCellP2p::onNetStatus(bool connected)
{
    if (!connected) {
        videoPlayer().attachStream(m_streamP2pSrc ? &m_streamP2pSrc->video() : nullptr);
        m_streamPublished.reset();
        m_streamPlayed.reset();
        return;
    }
    if (m_streamPlayed || (m_played && !m_published)) {
        destroyPlayStream();
        if (m_played)
            play(RCClip::CONNECT_TO_FMS);
    }
    if (m_published) {
        m_published = false;
        publish(true, true, m_streamName);
    }
}

} // namespace mirvala
