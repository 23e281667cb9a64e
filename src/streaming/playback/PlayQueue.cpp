/*
 * Sorts packets into three queues, for sound, pictures and cues, and hands them out against a
 * clock that moves only when a caller passes the time. push() and take() first call advance(),
 * which moves the position and may start playback; take() stops it again once the queues have
 * drained. The state goes from Buffering to Running and back, or to Ended after finish(). Changes
 * are collected as events for takeEvents().
 */
#include "streaming/playback/PlayQueue.h"

#include <algorithm>

namespace mirvala {
namespace {

using Kind = MediaPacket::Kind;

constexpr qint64 MAX_BYTES = 64 << 20;
// Counted for each packet so that a flood of tiny ones also reaches the limit.
constexpr qint64 PACKET_OVERHEAD = 256;

/// Sound is decoded this far ahead, so that a slow picture cannot starve the speaker.
constexpr qint64 AUDIO_LEAD_MS = 250;

/// Media later than this is past: sound is dropped and a picture is not shown.
constexpr qint64 TOO_LATE_MS = 150;

/// The clock may pass the newest packet by a slow frame's time before the buffer counts as empty.
constexpr qint64 EMPTY_AFTER_MS = 300;

/// A live timestamp further off than this belongs to a new publisher.
constexpr qint64 MAX_LIVE_STEP_MS = 3000;

qint64 weight(const MediaPacket& packet)
{
    return packet.data.size() + PACKET_OVERHEAD;
}

} // namespace

void PlayQueue::restart(Timeline timeline, qint64 positionMs)
{
    // Starting from a fresh object resets whatever is not copied below, including pending events,
    // the live offset and the wait for a key frame.
    PlayQueue fresh;
    fresh.m_timeline = timeline;
    fresh.m_startMs = fresh.m_positionMs = fresh.m_newestMs = positionMs;
    fresh.m_bufferTimeMs = m_bufferTimeMs;
    fresh.m_bufferTimeMaxMs = m_bufferTimeMaxMs;
    fresh.m_paused = m_paused;
    *this = std::move(fresh);
}

void PlayQueue::setPaused(bool paused, qint64 nowMs)
{
    // Time up to now is counted under the old pause state before it changes.
    advance(nowMs);
    m_paused = paused;
}

bool PlayQueue::push(MediaPacket packet, qint64 nowMs)
{
    const bool fits = m_bytes + weight(packet) <= MAX_BYTES;
    if (packet.kind == Kind::Video) {
        // A picture that does not fit breaks the chain of those depending on it, so pictures are
        // discarded until a key frame fits. Those skipped while there is room still return true.
        m_awaitsKeyFrame = !fits || (m_awaitsKeyFrame && !packet.keyFrame);
        if (m_awaitsKeyFrame)
            return fits;
    }
    if (!fits)
        return false;

    advance(nowMs);
    if (m_timeline == Timeline::Live)
        packet.timeMs = placeOnLiveTimeline(packet);
    m_newestMs = std::max(m_newestMs, packet.timeMs);
    m_bytes += weight(packet);

    const bool isMedia = packet.kind != Kind::Cue;
    if (isMedia) {
        // Messages alone need no buffer, so the clock may have started before the first media.
        if (!m_hasMedia || m_state == State::Ended)
            m_state = State::Buffering;
        m_hasMedia = true;
        // Media arriving after finish() reopens the stream.
        m_finished = false;
    }
    (packet.kind == Kind::Audio ? m_audio : isMedia ? m_video : m_cues).push_back(std::move(packet));
    // The new packet may have filled the buffer, in which case playback starts at once.
    advance(nowMs);
    return true;
}

// Hands out one packet a call, trying sound, then cues, then pictures; an empty result means that
// nothing is due now.
std::optional<PlayQueue::Due> PlayQueue::take(qint64 nowMs, bool hasPicture)
{
    advance(nowMs);
    const auto due = [this](const Packets& packets, qint64 leadMs = 0) {
        return !packets.empty() && packets.front().timeMs <= m_positionMs + leadMs;
    };

    if (unbuffered()) {
        if (!m_audio.empty())
            return Due{pop(m_audio), std::nullopt};
    } else {
        // At position 1000, sound stamped 850 or earlier is dropped.
        while (due(m_audio, -TOO_LATE_MS))
            pop(m_audio);
        if (clockRuns() && due(m_audio, AUDIO_LEAD_MS)) {
            // At position 1000, sound stamped 1200 is handed out with 200; slightly late sound
            // gives a negative number.
            const qint64 startsInMs = m_audio.front().timeMs - m_positionMs;
            return Due{pop(m_audio), startsInMs};
        }
    }

    if (due(m_cues))
        return Due{pop(m_cues), std::nullopt};

    if (due(m_video) || (!hasPicture && !m_video.empty())) {
        MediaPacket packet = pop(m_video);
        // After a seek to 10000, pictures from the key frame up to 9850 are decoded but not shown.
        // The last picture of a finished stream is exempt, or nothing would appear. A picture is
        // also skipped when the next one is already due.
        const bool leadsUpToStart = packet.timeMs < m_startMs - TOO_LATE_MS && !(m_finished && m_video.empty());
        return Due{std::move(packet), std::nullopt, leadsUpToStart || due(m_video)};
    }

    stopIfDrained();
    return std::nullopt;
}

std::optional<qint64> PlayQueue::idleTimeMs() const
{
    if (!clockRuns())
        return std::nullopt;

    // Counts from the position at the last advance(). At 1000, with sound at 1400 and a picture at
    // 1300, sound is due first, at 1150, giving 150.
    qint64 nextMs = m_positionMs + EMPTY_AFTER_MS;
    if (m_finished)
        nextMs = std::min(nextMs, m_newestMs);
    if (!m_audio.empty())
        nextMs = std::min(nextMs, m_audio.front().timeMs - AUDIO_LEAD_MS);
    for (const Packets* packets : {&m_video, &m_cues}) {
        if (!packets->empty())
            nextMs = std::min(nextMs, packets->front().timeMs);
    }
    // At least 1, so that a waiting caller does not spin.
    return std::max<qint64>(1, nextMs - m_positionMs);
}

bool PlayQueue::passesCuesThrough() const
{
    return m_timeline == Timeline::Live && (unbuffered() || !m_hasMedia);
}

qint64 PlayQueue::positionMs(qint64 nowMs) const
{
    const qint64 position = m_positionMs + (clockRuns() ? nowMs - m_advancedAtMs : 0);
    // The clock may overrun the newest packet before the buffer counts as empty; the reported
    // position does not.
    return m_hasMedia || m_finished ? std::min(position, m_newestMs) : position;
}

qint64 PlayQueue::bufferedMs(Kind kind, qint64 nowMs) const
{
    const Packets& packets = kind == Kind::Audio ? m_audio : m_video;
    return packets.empty() ? 0 : std::max<qint64>(0, packets.back().timeMs - positionMs(nowMs));
}

qint64 PlayQueue::placeOnLiveTimeline(const MediaPacket& packet)
{
    // Servers stamp their own messages freely; the order of arrival is what counts.
    if (packet.kind == Kind::Cue)
        return m_newestMs;

    // With the newest at 5000 and no offset yet, a packet stamped 90000 gets offset -85000 and
    // lands at 5000; one stamped 90040 follows at 5040.
    if (!m_liveOffsetMs || std::abs(packet.timeMs + *m_liveOffsetMs - m_newestMs) > MAX_LIVE_STEP_MS)
        m_liveOffsetMs = m_newestMs - packet.timeMs;
    return packet.timeMs + *m_liveOffsetMs;
}

void PlayQueue::advance(qint64 nowMs)
{
    if (clockRuns())
        m_positionMs += nowMs - m_advancedAtMs;
    // Updated even while the clock stands, so that a pause is not added to the position later.
    m_advancedAtMs = nowMs;

    if (m_state == State::Buffering)
        startIfFilled();

    const bool overfull = m_bufferTimeMaxMs > 0 && m_newestMs - m_positionMs > m_bufferTimeMaxMs;
    // With a maximum of 2000, a buffer time of 500, position 1000 and newest 4000, the position
    // jumps to 3500. It never moves back.
    if (unbuffered() || (m_timeline == Timeline::Live && overfull && !m_paused))
        m_positionMs = std::max(m_positionMs, m_newestMs - m_bufferTimeMs);
}

void PlayQueue::startIfFilled()
{
    // The timeline may begin, or go on after a gap, later than the clock stands.
    std::optional<qint64> earliestMs;
    for (const Packets* packets : {&m_audio, &m_video, &m_cues}) {
        if (!packets->empty())
            earliestMs = std::min(packets->front().timeMs, earliestMs.value_or(packets->front().timeMs));
    }
    if (m_hasMedia && earliestMs && *earliestMs > m_positionMs + EMPTY_AFTER_MS)
        m_positionMs = *earliestMs;

    // Half the size limit also counts as filled: otherwise a heavy stream could hit the limit,
    // have packets refused and never reach its buffer time.
    const bool filled = !m_hasMedia || m_newestMs - m_positionMs >= m_bufferTimeMs || m_bytes > MAX_BYTES / 2;
    if (m_finished || (earliestMs && filled)) {
        m_state = State::Running;
        if (m_hasMedia)
            m_events.push_back(Event::BufferFull);
    }
}

void PlayQueue::stopIfDrained()
{
    if (m_state != State::Running || m_paused || !isEmpty())
        return;

    if (m_finished && m_positionMs >= m_newestMs) {
        m_positionMs = m_newestMs;
        m_state = State::Ended;
        m_events.push_back(Event::Ended);
    } else if (m_hasMedia && m_positionMs > m_newestMs + EMPTY_AFTER_MS) {
        // Takes back the overrun, so playback resumes where the media stopped.
        m_positionMs = m_newestMs;
        m_state = State::Buffering;
        m_events.push_back(Event::BufferEmpty);
    }
}

MediaPacket PlayQueue::pop(Packets& packets)
{
    MediaPacket packet = std::move(packets.front());
    packets.pop_front();
    m_bytes -= weight(packet);
    return packet;
}

} // namespace mirvala
