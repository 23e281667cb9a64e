#include "classroom/video/cell/CellWatchdog.h"

#include "classroom/video/cell/RCVideoWndCell.h"
#include "classroom/video/link/MediaDataEvent.h"
#include "classroom/video/link/PlayModes.h"
#include "runtime/Texts.h"

namespace mirvala {
namespace {

constexpr double BAD_DELAY = 2;
constexpr double BAD_LOSS_RATE = 0.05;
constexpr int TOLERATED_TICKS = 10;
/// As long as a media server is given to answer a connection.
constexpr int TOLERATED_UNANSWERED_TICKS = 30;
/// Longer than a camera takes between two pictures, and than a busy computer holds a decoder up.
constexpr int TOLERATED_STILL_TICKS = 6;
constexpr int SPINNER_SIZE = 50;
constexpr int SPINNER_WIDTH = 5;

bool isBad(const StreamInfo& info)
{
    return std::max({info.bufferLength, info.liveDelay, info.audioBufferLength, info.videoBufferLength}) > BAD_DELAY ||
           std::max(info.audioLossRate, info.videoLossRate) > BAD_LOSS_RATE;
}

QString describe(const StreamInfo& info)
{
    return QString("bufferLength:%1, liveDelay:%2, audioBufferLength:%3, audioLossRate:%4, videoBufferLength:%5, "
                   "videoLossRate:%6, bytesLoaded:%7, fps:%8, decodedFrames:%9")
        .arg(info.bufferLength)
        .arg(info.liveDelay)
        .arg(info.audioBufferLength)
        .arg(info.audioLossRate)
        .arg(info.videoBufferLength)
        .arg(info.videoLossRate)
        .arg(info.bytesLoaded)
        .arg(int(info.currentFps))
        .arg(info.decodedFrames);
}

} // namespace

CellWatchdog::CellWatchdog(RCVideoWndCell& cell) : m_cell(cell)
{
    setBufferTolerance(DEFAULT_TOLERANCE);
}

void CellWatchdog::reset()
{
    stop();
    m_replayed = false;
    m_silentTicks = m_unansweredTicks = m_overflowTicks = m_stillTicks = 0;
    m_decodedFrames = 0;
}

void CellWatchdog::setBufferTolerance(double seconds)
{
    m_bufferLengthThreshold = toInt32(config().bufferTime + seconds);
}

void CellWatchdog::onStreamInfo()
{
    if (!config().mediaCDNServerAddr.isEmpty())
        return;
    if (const auto info = m_cell.streamInfo())
        examine(*info);
}

void CellWatchdog::examine(const StreamInfo& info)
{
    // The class's events are held back by as much, to line up with the host's picture.
    if (m_cell.userRole() == NR_MASTER)
        config().bufferLength = info.bufferLength;
    if (isBad(info))
        m_cell.log().debug("streamStatsInfo " + describe(info));

    const NetStream* played = m_cell.player().stream();
    if (!played || m_cell.isPublished())
        return;
    // A recording is never played anew. On a host who replays one as live only the host's cell plays it: the
    // pupils' cameras beside it are live, and their pictures are watched as anywhere else.
    if (playmode::isRecordPlayer() || (playmode::isShamLive() && config().isHost())) {
        if (!playmode::isRecordPlayer() && !m_cell.showsShamLive())
            watchPictures(info);
        // A recording that has played to its end fills its buffer no more. One cut short by a lost link may hold no
        // picture or sound at all, and its viewer would wait at 0 % for ever: once the end is reached, it is full.
        const double buffered = m_cell.player().reachedEnd() ? played->bufferTime() : info.bufferLength;
        return checkBufferTime(buffered, played->bufferTime());
    }

    watchPictures(info);
    const bool overflows = info.bufferLength > m_bufferLengthThreshold;
    if (overflows && !m_replayed && !config().isOpenShamLive) {
        m_cell.log().error("streamStatsInfo Re-Play with bufferLength = " + toText(info.bufferLength));
        m_replayed = true;
        return m_cell.player().replay();
    }
    // Over a slow line the answer to the play, and the data behind it, come after the limit: until the server has
    // answered, a new play would only be thrown away in its turn. A play that is never answered is given up later.
    const bool quiet = info.currentBytesPerSecond <= 0 && awaitsData();
    replayIfPersistent(m_silentTicks, quiet && m_cell.player().answered(), "no data", TOLERATED_TICKS);
    replayIfPersistent(m_unansweredTicks, quiet && m_cell.player().awaitsAnswer(), "no answer to the play",
                       TOLERATED_UNANSWERED_TICKS);
    replayIfPersistent(m_overflowTicks, overflows, "buffer overflow", TOLERATED_TICKS);
}

// A camera that is pulled out, or that its system stops, stops the pictures of its stream and not its sound and
// messages; so does a picture lost on the way until the next key frame. Its last picture would stand in the cell as if
// it were live, where its sender's own cell has gone dark: once no picture has come for a while as the data goes on,
// the cell shows that it waits for one, as before the first. The next picture shows at once.
void CellWatchdog::watchPictures(const StreamInfo& info)
{
    const bool awaitsPictures = m_cell.hasVideo && m_cell.player().receivesVideo() && info.currentBytesPerSecond > 0;
    if (!awaitsPictures || std::exchange(m_decodedFrames, info.decodedFrames) != info.decodedFrames) {
        m_stillTicks = 0;
        return;
    }
    if (++m_stillTicks != TOLERATED_STILL_TICKS)
        return;
    m_cell.log().info("onStreamInfo, no picture as the stream goes on");
    m_cell.player().stream()->video().clear();
}

void CellWatchdog::replayIfPersistent(int& ticks, bool faulty, const QString& fault, int toleratedTicks)
{
    ticks = faulty ? ticks + 1 : 0;
    if (ticks <= toleratedTicks)
        return;
    ticks = 0;
    m_cell.log().error("onStreamInfo Re-Play because of " + fault);
    m_cell.player().replay();
}

// A stream is silent, and rightly, when the cell has turned off all that its owner sends: a hidden group takes no
// pictures, and a camera without a microphone then sends nothing. Played anew, it would be as silent again. Until the
// owner's devices are known, both are awaited.
bool CellWatchdog::awaitsData() const
{
    const CellPlayer& player = m_cell.player();
    const bool sendsVideo = m_cell.hasVideo || !m_cell.hasAudio;
    const bool sendsAudio = m_cell.hasAudio || !m_cell.hasVideo;
    return (player.receivesVideo() && sendsVideo) || (player.receivesAudio() && sendsAudio);
}

void CellWatchdog::checkBufferTime(double bufferLength, double bufferTime)
{
    const int percent = bufferLength < bufferTime ? qRound(bufferLength / bufferTime * 100) : 100;
    const QString text = localized("RecordVideoLoading") + QString::number(percent) + '%';
    const bool wasShown = std::exchange(m_showsLoading, percent < 100);
    if (m_showsLoading)
        m_cell.clips().live.send(MediaDataEvent::LOADING_SHOW, {text, SPINNER_SIZE, SPINNER_WIDTH});
    else if (wasShown)
        m_cell.clips().live.send(MediaDataEvent::LOADING_HIDE, {text});
}

} // namespace mirvala
