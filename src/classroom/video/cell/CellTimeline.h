// A cell's part in playing a recording: the progress that it reports, the slider's drags, and keeping up with the host.
#pragma once

#include "runtime/Clock.h"

#include <optional>

namespace mirvala {

class RCVideoWndCell;
struct NetStatus;

/// Times are in seconds.
class CellTimeline {
public:
    explicit CellTimeline(RCVideoWndCell& cell) : m_cell(cell) {}

    /// Whether this cell's stream moves the progress slider: the recorded host's in the record player, and the host's
    /// own on a host who replays a recording as if live.
    bool drivesSlider() const;

    // The slider. A stream runs for one frame to show the new position, and is then left as the drag found it.
    void thumbPress();
    void thumbChanges(double time);
    void thumbRelease(double time);
    /// Whether the stream was held when the drag began, and is left held when it ends. A drag whose press this cell
    /// never saw, as a viewer who came in meanwhile, leaves the stream as it stands.
    bool pausedAtPress() const;
    /// Holds the stream at the host's place when it stands elsewhere, as a viewer who came in while the host held the
    /// replay does: no report of the host's place comes while it is held.
    void holdAt(double hostTime);
    /// A viewer's copy of a replay as live: the host's play time has come. It is compared at once, while it is new.
    void hostTimeCame(double hostTime);

    // The player's reports.
    void findRecordedHostChannel();
    void setRunning(bool running);
    void reportStatus(const NetStatus& status);
    /// Where the slider stands while the stream cannot tell, its link being down.
    void showPlace(double time);
    void reset();

private:
    static constexpr Millis FRAME = 20ms;

    bool settlesPaused() const;
    void showFrameAt(double time, bool staysPaused);
    void restoreAfterFrame();
    void reportProgress();
    void setVideoTime(double time);
    void onShamLiveTimeSyncHandler();
    void followHost(double hostTime);

    RCVideoWndCell& m_cell;
    int m_recordHostChannel_id = -2;
    std::optional<bool> m_pausedAtPress; ///< from the press to the release
    bool m_pausedAfterFrame = false;
    std::optional<double> m_judgedHostTime; ///< the host's time as it came, compared then

    Timer m_oneFrameTimer{FRAME, Timer::Once, [this] { restoreAfterFrame(); }};
    Timer m_progressTimer{FRAME, Timer::Repeating, [this] { reportProgress(); }};
    Timer m_endGuard{1s, Timer::Once, [] {}}; ///< runs while the end counts as reported
    Timer m_shamLiveSyncTimer{5s, Timer::Repeating, [this] { onShamLiveTimeSyncHandler(); }};
};

} // namespace mirvala
