// Looks at a cell's stream twice a second, and plays it anew when it has fallen silent or far behind.
#pragma once

#include "runtime/Clock.h"
#include "streaming/StreamInfo.h"

namespace mirvala {

class RCVideoWndCell;

/// A recording is never played anew: for that it reports how full the buffer is. A published stream is only logged.
/// A live picture that has stopped while the stream goes on is taken down.
class CellWatchdog {
public:
    static constexpr double DEFAULT_TOLERANCE = 3;

    explicit CellWatchdog(RCVideoWndCell& cell);

    void start() { m_timer.start(); }
    void stop() { m_timer.stop(); }
    /// Stops, and forgets what it has seen.
    void reset();

    /// How many seconds beyond the configured buffer time may wait to be played.
    void setBufferTolerance(double seconds);

    /// Judges one sample of the cell's stream.
    void examine(const StreamInfo& info);

private:
    void onStreamInfo();
    void checkBufferTime(double bufferLength, double bufferTime);
    void replayIfPersistent(int& ticks, bool faulty, const QString& fault, int toleratedTicks);
    bool awaitsData() const;
    void watchPictures(const StreamInfo& info);

    RCVideoWndCell& m_cell;
    int m_bufferLengthThreshold = 0;
    bool m_replayed = false;
    int m_silentTicks = 0;
    int m_unansweredTicks = 0;
    int m_overflowTicks = 0;
    bool m_showsLoading = false;
    qint64 m_decodedFrames = 0;
    int m_stillTicks = 0;
    Timer m_timer{500ms, Timer::Repeating, [this] { onStreamInfo(); }};
};

} // namespace mirvala
