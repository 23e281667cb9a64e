// The play buffer and its clock: decides which packet is due when. It has no thread and is told the time.
#pragma once

#include "streaming/codec/MediaPacket.h"

#include <deque>
#include <optional>
#include <vector>

namespace mirvala {

class PlayQueue {
public:
    /// A live timeline starts at its first packet and hides jumps; a recorded one is taken as it is.
    enum class Timeline { Live, Recorded };
    enum class Event { BufferFull, BufferEmpty, Ended };

    struct Due {
        MediaPacket packet;
        std::optional<qint64> startsInMs; ///< For sound; none when the stream runs without a buffer.
        bool skipped = false;             ///< A picture that must be decoded but is not to be shown.
    };

    /// Empties the buffer and fills it anew from `positionMs`. Pause and buffer times stay.
    void restart(Timeline timeline, qint64 positionMs);

    void setBufferTime(qint64 ms) { m_bufferTimeMs = ms; }

    /// A live stream that has buffered more skips ahead; 0 is no limit.
    void setBufferTimeMax(qint64 ms) { m_bufferTimeMaxMs = ms; }

    void setPaused(bool paused, qint64 nowMs);

    /// False when the buffer is at its size limit and the packet was not taken.
    bool push(MediaPacket packet, qint64 nowMs);

    /// Nothing more is expected: what is buffered plays out, however little it is.
    void finish() { m_finished = true; }

    /// Pictures were left out, so none can be decoded before the next key frame.
    void awaitKeyFrame() { m_awaitsKeyFrame = true; }

    /// The next packet to handle now. Until a picture is on show, pictures are due early.
    std::optional<Due> take(qint64 nowMs, bool hasPicture);
    std::vector<Event> takeEvents() { return std::exchange(m_events, {}); }

    /// How long nothing will be due unless packets arrive; none while the clock stands.
    std::optional<qint64> idleTimeMs() const;

    /// Whether data messages have no buffered media to wait for.
    bool passesCuesThrough() const;

    qint64 positionMs(qint64 nowMs) const;
    qint64 newestMs() const { return m_newestMs; }
    qint64 bufferedMs(qint64 nowMs) const { return std::max<qint64>(0, m_newestMs - positionMs(nowMs)); }
    qint64 bufferedMs(MediaPacket::Kind kind, qint64 nowMs) const;
    qint64 bytes() const { return m_bytes; }

private:
    enum class State { Buffering, Running, Ended };
    using Packets = std::deque<MediaPacket>;

    bool unbuffered() const { return m_timeline == Timeline::Live && m_bufferTimeMs == 0; }
    bool clockRuns() const { return m_state == State::Running && !m_paused && !unbuffered(); }
    bool isEmpty() const { return m_audio.empty() && m_video.empty() && m_cues.empty(); }
    qint64 placeOnLiveTimeline(const MediaPacket& packet);
    void advance(qint64 nowMs);
    void startIfFilled();
    void stopIfDrained();
    MediaPacket pop(Packets& packets);

    Timeline m_timeline = Timeline::Live;
    State m_state = State::Buffering;
    Packets m_audio;
    Packets m_video;
    Packets m_cues;
    std::vector<Event> m_events;

    qint64 m_bufferTimeMs = 0;
    qint64 m_bufferTimeMaxMs = 0;
    qint64 m_startMs = 0;
    qint64 m_positionMs = 0;
    qint64 m_advancedAtMs = 0;
    qint64 m_newestMs = 0;
    qint64 m_bytes = 0;
    std::optional<qint64> m_liveOffsetMs;
    bool m_hasMedia = false;
    bool m_awaitsKeyFrame = true;
    bool m_paused = false;
    bool m_finished = false;
};

} // namespace mirvala
