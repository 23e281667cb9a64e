#include "classroom/video/cell/CellTimeline.h"

#include "classroom/video/cell/RCVideoWndCell.h"
#include "classroom/video/link/MediaDataEvent.h"
#include "classroom/video/link/PlayModes.h"
#include "foundation/Util.h"

#include <cmath>

namespace mirvala {
namespace {

constexpr double TOLERATED_DRIFT = 2;

} // namespace

bool CellTimeline::drivesSlider() const
{
    if (config().isShowProcessHslider != 1)
        return false;
    if (playmode::isRecordPlayer())
        return m_recordHostChannel_id == m_cell.channel_id();
    return config().isHost() && m_cell.showsShamLive();
}

// The slider

void CellTimeline::thumbPress()
{
    if (!m_cell.player().stream())
        return;
    m_pausedAtPress = settlesPaused();
    m_oneFrameTimer.stop();
    m_cell.pause();
}

void CellTimeline::thumbChanges(double time)
{
    showFrameAt(time, settlesPaused());
}

void CellTimeline::thumbRelease(double time)
{
    const bool held = pausedAtPress();
    m_pausedAtPress.reset();
    showFrameAt(time, held);
}

bool CellTimeline::pausedAtPress() const
{
    return m_pausedAtPress.value_or(settlesPaused());
}

void CellTimeline::holdAt(double hostTime)
{
    // The last frame of a drag that ends held is on its way here; a pause now would keep it from showing.
    if (m_oneFrameTimer.isRunning() && m_pausedAfterFrame)
        return;
    m_cell.pause();
    if (m_cell.player().stream() && std::abs(m_cell.player().time() - hostTime) >= TOLERATED_DRIFT)
        showFrameAt(hostTime, true);
}

// A drag can report again before the frame of its last report has passed.
bool CellTimeline::settlesPaused() const
{
    return m_oneFrameTimer.isRunning() ? m_pausedAfterFrame : m_cell.player().paused();
}

void CellTimeline::showFrameAt(double time, bool staysPaused)
{
    if (!m_cell.player().stream())
        return;
    if (staysPaused) {
        m_cell.player().seek(time);
        m_cell.resume();
    } else {
        m_cell.pause();
        m_cell.player().seek(time);
    }
    m_pausedAfterFrame = staysPaused;
    m_oneFrameTimer.start();
}

void CellTimeline::restoreAfterFrame()
{
    if (m_pausedAfterFrame)
        m_cell.pause();
    else
        m_cell.resume();
}

// Progress

void CellTimeline::findRecordedHostChannel()
{
    if (!playmode::isRecordPlayer())
        return;
    if (config().streamNameOfRecord.isEmpty())
        m_cell.log().error("streamNameOfRecord is null or empty");
    else
        m_recordHostChannel_id = Util::getChannelIDFromStreamName(config().streamNameOfRecord);
}

void CellTimeline::setRunning(bool running)
{
    if (drivesSlider())
        config().allowRuning = running;

    if (running && drivesSlider())
        m_progressTimer.start();
    else
        m_progressTimer.stop();

    if (running && m_cell.showsShamLive())
        m_shamLiveSyncTimer.restart();
    else
        m_shamLiveSyncTimer.stop();
}

void CellTimeline::reportStatus(const NetStatus& status)
{
    if (!drivesSlider())
        return;
    RCClip& clip = m_cell.clips().live;
    if (status.code == netstatus::PLAY_START) {
        config().videoTotalTime = m_cell.player().duration();
        clip.send(MediaDataEvent::RECORDED_BUFFER_FULL, m_cell.player().duration());
    } else if (status.code == netstatus::SEEK_NOTIFY) {
        clip.send(MediaDataEvent::RECORDED_ACTION_SEEKED);
    } else if (status.code == netstatus::PAUSE_NOTIFY) {
        clip.send(MediaDataEvent::RECORDED_ACTION_PAUSED);
    }
}

void CellTimeline::showPlace(double time)
{
    if (drivesSlider())
        setVideoTime(time);
}

void CellTimeline::reset()
{
    m_oneFrameTimer.stop();
    setVideoTime(0);
}

void CellTimeline::reportProgress()
{
    const CellPlayer& player = m_cell.player();
    const double time = player.time();
    const int duration = player.duration();
    if (duration <= 0 || time <= 0)
        return;
    setVideoTime(time);
    config().videoTotalTime = duration;
    if (int(time) != duration)
        return;

    const bool isReported = m_endGuard.isRunning();
    m_endGuard.restart();
    if (isReported)
        return;
    m_cell.clips().live.send(MediaDataEvent::RECORDED_ACTION_CLOSED,
                             {time, double(player.bytesLoaded()), m_cell.channel_id()});
    setVideoTime(0);
}

void CellTimeline::setVideoTime(double time)
{
    if (playmode::isRecordPlayer())
        config().recordPlayTime = time;
    else if (config().isHost() && m_cell.showsShamLive())
        config().shamLiveHostTime = time;
}

// The host's time comes every five seconds and the viewer's own look comes as often, each on a clock of its own. A look
// that fell just before a time came late would hold the one five seconds old, and send a copy in step back by as much
// to play those seconds again, and ahead at the next look. So a time is compared as it comes, and a look compares only
// a time that has not been.
void CellTimeline::hostTimeCame(double hostTime)
{
    config().shamLiveHostTime = hostTime;
    m_judgedHostTime = hostTime;
    // A time that comes while the copy is held tells nothing of where it goes on: the host's next time follows the
    // resume.
    if (m_shamLiveSyncTimer.isRunning() && playmode::isShamLive() && hostTime > 0)
        followHost(hostTime);
}

void CellTimeline::onShamLiveTimeSyncHandler()
{
    const double hostTime = config().shamLiveHostTime;
    if (!playmode::isShamLive() || !(hostTime > 0))
        return;
    if (config().isHost()) {
        m_cell.clips().shamLive.send(MediaDataEvent::SHAMLIVE_TIME_UPDATE, hostTime);
        return;
    }
    if (m_judgedHostTime == hostTime)
        return;
    m_judgedHostTime = hostTime;
    followHost(hostTime);
}

void CellTimeline::followHost(double hostTime)
{
    const double ownTime = m_cell.player().time();
    if (hostTime - ownTime >= TOLERATED_DRIFT || ownTime - hostTime > TOLERATED_DRIFT) {
        m_cell.log().debug("comparisonShamTime seek hostTime: " + toText(hostTime) + ",selfTime: " + toText(ownTime));
        m_cell.player().seek(hostTime);
    }
}

} // namespace mirvala
