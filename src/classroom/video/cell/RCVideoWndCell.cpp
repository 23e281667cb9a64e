#include "classroom/video/cell/RCVideoWndCell.h"

#include "classroom/video/link/PlayModes.h"
#include "classroom/video/link/StreamNames.h"

namespace mirvala {
namespace {

constexpr int MAX_QUEUED_LEVELS = 20;

} // namespace

RCVideoWndCell::RCVideoWndCell(const CellClips& clips, const QString& confID, int channelID, const QString& logPrefix)
    : RCVideoWndCellBase(channelID, logPrefix + QString::number(channelID)), m_clips(clips),
      m_streamName(streamnames::ofChannel(confID, channelID)), m_streamNameForIOS(streamnames::iosCopyOf(m_streamName))
{
    clips.live.listen(RCClip::NET_CONNECTED, this, &RCVideoWndCell::onClipConnected);
    clips.record.listen(RCClip::NET_CONNECTED, this, [this] { m_recorder.reviveStream(); });
    clips.shamLive.listen(RCClip::NET_CONNECTED, this, [this] { m_player.reviveShamLive(); });

    // The streams stay, to be rebuilt on the next connection.
    for (const Topic<> loss : {RCClip::NET_CLOSED, RCClip::NET_FAILURE}) {
        clips.live.listen(loss, this, [this] {
            if (!playmode::isShamLive())
                m_watchdog.reset();
        });
        clips.shamLive.listen(loss, this, [this] {
            if (playmode::isShamLive())
                m_player.markPaused(true);
        });
    }
}

RCVideoWndCell::~RCVideoWndCell()
{
    release();
}

std::unique_ptr<ClipStream> RCVideoWndCell::makeStream(RCClip& clip, const QString& peerID, const QString& label)
{
    auto stream = std::make_unique<ClipStream>(clip, peerID, label + QString::number(channel_id()));
    stream->client.listen(NetStreamClient::NET_DATA, this, &RCVideoWndCell::onNetData);
    return stream;
}

QString RCVideoWndCell::streamName() const
{
    return showsShamLive() ? config().streamNameOfShamLive : m_streamName;
}

void RCVideoWndCell::setStreamName(const QString& name)
{
    if (!name.isEmpty())
        m_streamName = name;
}

bool RCVideoWndCell::showsShamLive() const
{
    return playmode::isShamLive() && nodeId == config().hostID;
}

void RCVideoWndCell::onNetData(const NetStreamClientEvent& data)
{
    if (data.handler == "onMicLevel")
        return updateMicLevel(data.args["level"].toInt());
    m_log.debug("onNetData, " + data.handler);
    if (data.handler == "onMetaData")
        send(META_DATA);
}

void RCVideoWndCell::updateMicLevel(int level)
{
    auto& levels = config().micLevelChainTable;
    if (levels.count() >= MAX_QUEUED_LEVELS)
        levels.deleteFirst();
    levels.add({m_clips.live.getNodeIdByChannelid(channel_id()), level});
}

std::optional<StreamInfo> RCVideoWndCell::streamInfo() const
{
    const NetStream* stream = isPublished() && m_publisher.stream() ? m_publisher.stream() : m_player.stream();
    if (!stream || !m_clips.live.connected())
        return std::nullopt;
    return stream->info();
}

// The owner's devices

void RCVideoWndCell::receiveVideo(bool on, bool fromHost)
{
    if (isPublished())
        return m_log.warn("receiveVideo, the cell publishes");
    hasVideo = on;
    if (on && !hasAudio && !isPlayed())
        nodeId = m_clips.live.getNodeIdByChannelid(channel_id());
    followOwnerDevices(fromHost);
}

void RCVideoWndCell::receiveAudio(bool on, bool fromHost)
{
    if (isPublished())
        return m_log.warn("receiveAudio, the cell publishes");
    hasAudio = on;
    followOwnerDevices(fromHost);
}

void RCVideoWndCell::followOwnerDevices(bool fromHost)
{
    const bool hasMedia = hasVideo || hasAudio;
    if (!hasMedia && isPlayed())
        close();
    else if (hasMedia && !isPlayed())
        m_player.play(RCClip::CONNECT_TO_FMS, {}, fromHost ? NR_MASTER : NR_GUEST);
}

// Transport

bool RCVideoWndCell::isConnectedFor(const char* operation, const RCClip& clip) const
{
    if (!clip.connected())
        m_log.warn(QString("%1 failed because of unconnected.").arg(operation));
    return clip.connected();
}

void RCVideoWndCell::pause()
{
    if (!isConnectedFor("pause", playmode::isShamLive() ? m_clips.shamLive : m_clips.live))
        return;
    for (NetStream* stream : m_publisher.streams())
        stream->pause();
    if (NetStream* played = m_player.stream()) {
        played->pause();
        m_player.markPaused(true);
    }
}

void RCVideoWndCell::resume()
{
    if (!isConnectedFor("resume", m_clips.live))
        return;
    for (NetStream* stream : m_publisher.streams())
        stream->resume();
    if (NetStream* played = m_player.stream()) {
        played->resume();
        m_player.markPaused(false);
    }
}

void RCVideoWndCell::togglePause()
{
    if (!isConnectedFor("togglePause", m_clips.live))
        return;
    for (NetStream* stream : m_publisher.streams())
        stream->togglePause();
    m_player.showPicture(!m_player.paused());
}

// Rebuilding and closing

void RCVideoWndCell::toRecontruction()
{
    if (m_player.stream() && (hasAudio || hasVideo))
        m_player.replay();
    m_publisher.publishAgain();
}

void RCVideoWndCell::followOwnerRole(int role)
{
    if (m_publisher.published())
        m_publisher.followOwnRole(role);
    else
        m_player.followOwnerRole(role);
}

// The mediator hears of the connection first, so some streams may be new already.
void RCVideoWndCell::onClipConnected()
{
    if (playmode::isShamLive()) {
        if (m_player.awaitsRevival())
            m_player.reviveShamLive();
        return;
    }
    if (m_publisher.stream() && m_publisher.stream()->isDead()) {
        m_publisher.rebuildStreams();
        m_recorder.continueOnNewStream();
    }
    // A stream rebuilt while the clip was down is gone, and only the wish to play is left of it.
    ClipStream* played = m_player.stream();
    if ((played ? played->isDead() : m_player.played()) && (hasAudio || hasVideo))
        m_player.replayLost();
}

void RCVideoWndCell::close()
{
    m_player.close();
    m_publisher.close();
    m_watchdog.reset();
    m_timeline.reset();
}

void RCVideoWndCell::release()
{
    if (std::exchange(m_released, true))
        return;
    m_log.info("release");
    stopListening(this);
    releaseWindow();
    close();
    m_publisher.release();
}

} // namespace mirvala
