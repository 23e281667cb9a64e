#include "classroom/video/cell/CellPlayer.h"

#include "classroom/sharing/RCMainFrameEvent.h"
#include "classroom/video/cell/RCVideoWndCell.h"
#include "classroom/video/link/PlayModes.h"
#include "classroom/video/link/StreamNames.h"
#include "classroom/video/window/VideoUIComponent.h"
#include "foundation/Util.h"
#include "runtime/Texts.h"

#include <utility>

namespace mirvala {
namespace {

constexpr Millis RETRY_DELAY_STEP = 500ms;

} // namespace

CellPlayer::CellPlayer(RCVideoWndCell& cell) : m_cell(cell), m_bufferTime(config().bufferTime) {}

// Starting

void CellPlayer::play(const QString& peerID, const QString& name, int role)
{
    m_cell.log().info("RCVideoWndCellBase::play");
    m_cell.timeline().findRecordedHostChannel();
    m_played = true;
    m_streamRole = role;
    markPaused(false);

    RCClip* clip = connectedClip();
    if (!clip || m_stream)
        return;
    if (!peerID.isEmpty())
        m_peerID = peerID;
    if (!chooseName(name))
        return;

    const QString chosen = m_cell.streamName();
    if (m_peerID.isEmpty() || chosen.isEmpty())
        return m_cell.log().error("play failed because the peer or the stream has no name.");
    // A recording keeps the name it was stored under; only live names carry their owner's role.
    const bool recorded = playmode::isRecordPlayer() || m_cell.showsShamLive();
    openStream(*clip, recorded ? chosen : streamnames::addOwnerRoleToStreamNameForPlay(role, chosen));
}

RCClip* CellPlayer::connectedClip() const
{
    const CellClips& clips = m_cell.clips();
    RCClip& clip = m_cell.showsShamLive() ? clips.shamLive : clips.live;
    if (clips.live.connected() && clip.connected())
        return &clip;
    m_cell.log().error("play failed because of unconnected.");
    return nullptr;
}

bool CellPlayer::chooseName(const QString& name)
{
    m_cell.setStreamName(name);
    m_cell.setStreamName(config().playStreamName.value_or(""));
    if (!playmode::isRecordPlayer())
        return true;

    if (!Util::isEmbededBrowser())
        m_cell.setStreamName(config().recordStream);
    const auto& available = m_cell.clips().live.availableFlvs();
    if (!available || available->contains(m_cell.streamName()))
        return true;

    m_cell.log().error("play failed because the server has no " + m_cell.streamName());
    reportMissingRecording();
    return false;
}

void CellPlayer::reportMissingRecording()
{
    m_cell.send(AppInfoEvent::NAME, {AppInfo::APP_EVENT_WARN, localized("StreamNoExist"),
                                     AppInfo::APP_ACTION_STREAM_NO_EXIST, m_cell.channel_id()});
}

void CellPlayer::openStream(RCClip& clip, const QString& name)
{
    if (playmode::isRecordPlayer())
        m_bufferTime = config().bufferTimeRecord;

    m_stream = m_cell.makeStream(clip, m_peerID, "played_");
    m_answered = false;
    m_ended = false;
    m_stream->setBufferTime(m_bufferTime);
    m_stream->setBufferTimeMax(2 * m_bufferTime);
    m_stream->receiveAudio(!m_speakerMuted);
    m_stream->receiveVideo(m_isReceiveVideoData);
    m_stream->listen(NET_STATUS, this, &CellPlayer::streamEvent);
    showPicture(true);
    // Nothing is published in a replay, and a recording the server lacks would be waited for as a live stream.
    m_stream->play(name, playmode::isRecordPlayer() ? PlaySource::Recorded : PlaySource::LiveOrRecorded);
}

void CellPlayer::replay()
{
    stop();
    play(RCClip::CONNECT_TO_FMS, {}, m_streamRole);
}

// An owner who gains or loses the host role goes on under the name of the new role.
void CellPlayer::followOwnerRole(int role)
{
    const int was = std::exchange(m_streamRole, role);
    if (!m_stream || playmode::isRecordPlayer() || m_cell.showsShamLive())
        return;
    const QString name = m_cell.streamName();
    if (streamnames::addOwnerRoleToStreamNameForPlay(was, name) !=
        streamnames::addOwnerRoleToStreamNameForPlay(role, name))
        replay();
}

// A recording played again begins at its start, and the viewer would lose his place whenever the link broke.
void CellPlayer::replayLost()
{
    if (playmode::isRecordPlayer() && m_stream)
        m_resumeAt = Place{placeReached(), m_paused};
    replay();
}

// A replay as live needs both links, and comes back with the later of them; until it plays, it keeps its place.
void CellPlayer::reviveShamLive()
{
    if (!playmode::isShamLive() || !(m_stream || awaitsRevival()) || !(m_cell.hasAudio || m_cell.hasVideo))
        return;
    const bool wasPaused = m_stream ? m_stream->paused() : m_resumeAt->paused;
    if (!m_resumeAt)
        m_resumeAt = Place{placeReached(), wasPaused};
    replay();
    if (wasPaused)
        m_cell.pause();
}

// A stream whose link is gone cannot seek, and the place the viewer chose meanwhile is the one to go on from.
double CellPlayer::placeReached()
{
    return std::exchange(m_soughtWhileDown, std::nullopt).value_or(time());
}

void CellPlayer::streamEvent(const NetStatus& status)
{
    if (status.code == netstatus::PLAY_FAILED) {
        m_retryTimer.restart(m_retryDelay);
    } else if (status.code == netstatus::PLAY_START) {
        m_answered = true;
        if (const std::optional<Place> place = std::exchange(m_resumeAt, std::nullopt)) {
            if (place->time > 0)
                seek(place->time);
            if (place->paused)
                m_cell.pause();
        }
        m_cell.send(RCVideoWndCell::PLAY_START);
    } else if (status.code == netstatus::PLAY_STOP) {
        m_ended = true;
        m_cell.send(RCVideoWndCell::PLAY_STOP);
    }
    m_cell.timeline().reportStatus(status);
    // A server that lists no recordings says so only now. A recording does not come later: played on, it would show
    // its buffer filling for ever. The report closes the stream, which is still telling its news.
    if (status.code == netstatus::PLAY_STREAM_NOT_FOUND && playmode::isRecordPlayer())
        callLater(this, 0ms, [this] {
            if (m_stream)
                reportMissingRecording();
        });
}

// The cell keeps its own name, so the next play asks for the real stream again.
void CellPlayer::retryWithCopy()
{
    m_retryDelay += RETRY_DELAY_STEP;
    RCClip* clip = connectedClip();
    if (!clip)
        return;
    if (m_cell.showsShamLive() || playmode::isRecordPlayer()) // a recording has no copy
        return replay();

    stop();
    m_peerID = RCClip::CONNECT_TO_FMS;
    openStream(*clip, m_cell.streamNameForIOS());
}

// Stopping

void CellPlayer::stop()
{
    m_retryTimer.stop();
    showPicture(false);
    m_stream.reset();
    m_answered = false;
}

void CellPlayer::close()
{
    m_played = false;
    m_resumeAt.reset();
    m_soughtWhileDown.reset();
    markPaused(true);

    const bool hadStream = m_stream != nullptr;
    stop();

    // A CDN serves one stream on a connection.
    RCClip& clip = m_cell.clips().live;
    if (hadStream && clip.connected() && !config().mediaCDNServerAddr.isEmpty())
        clip.connectMediaServer();
}

void CellPlayer::markPaused(bool paused)
{
    m_paused = paused;
    m_cell.timeline().setRunning(!paused);
    m_cell.refreshDetails(!paused);
    if (paused)
        m_cell.watchdog().stop();
    else
        m_cell.watchdog().start();
}

// Controls

void CellPlayer::seek(double time)
{
    if (!m_cell.clips().live.connected())
        m_cell.log().warn("seek while unconnected");
    if (m_stream && m_stream->isDead()) {
        m_soughtWhileDown = time;
        m_cell.timeline().showPlace(time);
    }
    if (m_stream) {
        m_ended = false;
        m_stream->seek(time);
    }
}

void CellPlayer::showPicture(bool show)
{
    if (m_stream)
        m_cell.videoPlayer().attachStream(show ? &m_stream->video() : nullptr);
}

void CellPlayer::muteSpeaker(bool mute)
{
    m_speakerMuted = mute;
    if (m_stream)
        m_stream->receiveAudio(!mute);
}

void CellPlayer::receiveVideoData(bool on)
{
    m_isReceiveVideoData = on;
    if (m_stream)
        m_stream->receiveVideo(on);
}

void CellPlayer::setVolume(double volume)
{
    if (m_stream)
        m_stream->setVolume(volume);
}

void CellPlayer::setDelay(double delay)
{
    m_bufferTime = delay;
    m_cell.watchdog().setBufferTolerance(CellWatchdog::DEFAULT_TOLERANCE + 2 * delay);
    if (m_stream) {
        m_stream->setBufferTime(delay);
        m_stream->setBufferTimeMax(2 * delay);
    }
}

} // namespace mirvala
