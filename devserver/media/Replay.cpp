/*
 * Plays a recording that was read whole into memory, paced by a timer. seek() picks the first tag
 * to send and starts the beat; on each beat sendDue() moves the position on by the time elapsed
 * and shows the viewer the tags that have come due. Pausing only halts the position, and after the
 * last tag the beat stops until another seek.
 */
#include "devserver/media/Replay.h"

#include "streaming/MediaTime.h"
#include "streaming/NetStatus.h"
#include "streaming/codec/FlvMedia.h"

#include <QFile>

namespace mirvala {
namespace {

constexpr int BEAT_MS = 20;
constexpr qint64 EXTRA_LEAD_MS = 1000;
constexpr qint64 MAX_BACKLOG = 256 << 10;

bool isConfiguration(const FlvTag& tag)
{
    return (tag.type == FlvTag::Video && flv::isVideoConfiguration(tag.payload)) ||
           (tag.type == FlvTag::Audio && flv::isAudioConfiguration(tag.payload));
}

bool isMetadata(const FlvTag& tag)
{
    static const QByteArray name = DataMessage{"onMetaData"}.encode();
    return tag.type == FlvTag::Data && tag.payload.startsWith(name);
}

} // namespace

std::unique_ptr<Replay> Replay::open(const QString& path, Viewer& viewer)
{
    QFile file(path);
    try {
        if (file.open(QIODevice::ReadOnly))
            return std::make_unique<Replay>(FlvReader().read(file.readAll()), viewer);
    } catch (const DecodeError&) {
        // A damaged recording is as good as none.
    }
    return nullptr;
}

Replay::Replay(std::vector<FlvTag> tags, Viewer& viewer) : m_tags(std::move(tags)), m_viewer(viewer)
{
    if (const auto found = std::ranges::find_if(m_tags, isMetadata); found != m_tags.end())
        m_metadata = DataMessage::decode(found->payload).argument().toObject();
    // The metadata is sent by metadata() instead, so its tags must not come again during the
    // replay. They go before the duration is taken, which is the time of the last tag left.
    std::erase_if(m_tags, isMetadata);
    m_metadata.isEcmaArray = true;
    m_metadata.set("duration", toSeconds(durationMs()));
    m_beat.callOnTimeout([this] { sendDue(); });
}

RtmpMessage Replay::metadata() const
{
    return {RtmpMessage::Data, 0, DataMessage{"onMetaData", amf::Array(1, m_metadata)}.encode()};
}

void Replay::seek(qint64 positionMs)
{
    // In a recording of 10000 ms, 12000 becomes 10000 and -2 becomes 0; a play without a position
    // relies on the latter.
    m_startMs = m_positionMs = std::clamp<qint64>(positionMs, 0, durationMs());
    m_advancedAtMs = mediaNowMs();

    // With key frames at 0, 2000 and 4000, a seek to 5000 begins at the one at 4000. If none lies
    // before the position, sending begins at the first tag.
    m_next = 0;
    for (size_t index = 0; index < m_tags.size() && m_tags[index].timestamp < m_startMs; ++index) {
        if (m_tags[index].type == FlvTag::Video && flv::isKeyFrame(m_tags[index].payload))
            m_next = index;
    }
    // The part skipped may hold the codecs' configurations, without which nothing after it can be
    // decoded.
    for (size_t index = 0; index < m_next; ++index) {
        if (isConfiguration(m_tags[index]))
            m_viewer.show(m_tags[index]);
    }
    // Also revives a replay that had reached its end and stopped its beat.
    m_beat.start(BEAT_MS);
}

void Replay::setPaused(bool paused)
{
    // The time up to now must be counted under the old state before the flag changes.
    advance();
    m_paused = paused;
}

void Replay::advance()
{
    const qint64 now = mediaNowMs();
    if (!m_paused)
        m_positionMs += now - m_advancedAtMs;
    // Moves on during a pause as well, so the paused time is not added on resuming.
    m_advancedAtMs = now;
}

void Replay::sendDue()
{
    advance();
    for (; m_next < m_tags.size(); ++m_next) {
        const FlvTag& tag = m_tags[m_next];
        // At position 3000 with a client buffer of 500, tags up to 4500 go out. A tag held back
        // keeps its place in m_next and is tried again on the next beat.
        if (tag.timestamp > m_positionMs + m_clientBufferMs + EXTRA_LEAD_MS || m_viewer.backlog() > MAX_BACKLOG)
            return;
        // Pictures before the position are needed to decode those after it; earlier sound and
        // messages are left out.
        if (tag.timestamp >= m_startMs || tag.type == FlvTag::Video || isConfiguration(tag))
            m_viewer.show(tag);
    }

    // Reached when the last tag has been handed over, which can be ahead of the playing position
    // by the client's buffer and the extra lead.
    m_beat.stop();
    const DataMessage complete{"onPlayStatus", amf::Array(1, NetStatus{netstatus::PLAY_COMPLETE}.toAmf())};
    m_viewer.show({RtmpMessage::Data, quint32(durationMs()), complete.encode()});
    m_viewer.notify(netstatus::PLAY_STOP);
}

} // namespace mirvala
