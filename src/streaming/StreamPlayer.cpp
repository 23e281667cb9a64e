/*
 * Turns what a server or appended FLV bytes deliver into timed packets for the playout. Both
 * sources meet in messageReceived(): sound and pictures are unpacked and queued by queueMedia(),
 * while script messages and the end of the stream go through raiseAt() as cues that wait their
 * turn among the packets. Whether the stream is recorded and how many seeks are unanswered decide
 * together what is stale and dropped. Learning that a stream is recorded restarts the playout on
 * the recorded timeline and applies the settings again.
 */
#include "streaming/StreamPlayer.h"

#include "foundation/Log.h"
#include "streaming/MediaTime.h"

namespace mirvala {
namespace {

/// As the start of a play: the live stream if there is one, else the recording, else wait for a publisher.
constexpr int LIVE_OR_RECORDED = -2000;

/// A recording is always played by the clock, and the clock needs something to run on.
constexpr qint64 MIN_RECORDED_BUFFER_MS = 100;

} // namespace

StreamPlayer::StreamPlayer(Dispatcher& events, VideoFeed& video)
    : m_events(events), m_playout(video, [this](PlayQueue::Event event) { playoutReported(event); })
{
}

StreamPlayer::~StreamPlayer() = default;

// Settings applied before there is a channel were merely stored, so this is where the server first
// hears of them. The two receive commands are sent just for what is switched off.
void StreamPlayer::play(RtmpSession& session, const QString& name, PlaySource source)
{
    m_channel = std::make_unique<StreamChannel>(session, static_cast<Stream&>(*this), netstatus::PLAY_FAILED);
    m_channel->command("play", {name, source == PlaySource::Recorded ? 0 : LIVE_OR_RECORDED});
    m_channel->announceBufferTime(toStreamMs(m_settings.bufferTime));
    if (!m_settings.receiveAudio)
        m_channel->command("receiveAudio", {false});
    if (!m_settings.receiveVideo)
        m_channel->command("receiveVideo", {false});
}

// Also called with the settings already in force once the stream turns out to be recorded: no
// command goes out then, as nothing differs, but the buffer is worked out anew.
void StreamPlayer::apply(const PlaySettings& settings)
{
    const PlaySettings before = std::exchange(m_settings, settings);
    const qint64 bufferMs = toStreamMs(settings.bufferTime);
    // A buffer of 0 ms becomes 100 ms for a recording and stays 0 for a live stream. The server is
    // told the unraised value.
    m_playout.setBufferTimes(m_recorded ? std::max(bufferMs, MIN_RECORDED_BUFFER_MS) : bufferMs,
                             toStreamMs(settings.bufferTimeMax));
    m_playout.setVolume(settings.receiveAudio ? settings.volume : 0);

    if (!m_channel)
        return;
    if (settings.bufferTime != before.bufferTime)
        m_channel->announceBufferTime(bufferMs);
    if (settings.receiveAudio != before.receiveAudio)
        m_channel->command("receiveAudio", {settings.receiveAudio});
    if (settings.receiveVideo != before.receiveVideo)
        m_channel->command("receiveVideo", {settings.receiveVideo});
}

void StreamPlayer::setPaused(bool paused)
{
    m_paused = paused;
    m_playout.setPaused(paused);

    // The buffer of a recording is kept, so the server is to go on after it; a live one goes stale.
    const Playout::Progress progress = m_playout.progress();
    // The progress was read before this restart, so the position sent below is the one at which
    // playing stopped.
    if (paused && !m_recorded)
        m_playout.restart(PlayQueue::Timeline::Live, progress.positionMs);
    // With a recording at 4000 ms and packets up to 6000 ms, pausing names 4000; resuming with
    // that buffer names 6000, so nothing already held is asked for twice.
    if (m_channel)
        m_channel->command("pause", {paused, paused ? progress.positionMs : progress.newestMs});
}

void StreamPlayer::seek(qint64 positionMs)
{
    if (!m_channel)
        return;
    // A count rather than a flag, because a second seek can be sent before the first is answered.
    // Until it is back at zero, packets of a recording belong to a place already left.
    ++m_unansweredSeeks;
    // Kept for a stream not yet known to be recorded: foundRecorded() restarts the playout from
    // here.
    m_seekTargetMs = positionMs;
    if (m_recorded)
        m_playout.restart(PlayQueue::Timeline::Recorded, positionMs);
    m_channel->command("seek", {positionMs});
}

void StreamPlayer::expectAppended(FlvReader::Start start)
{
    m_appended.emplace(start);
    // Forgetting the first time lets the new bytes begin at 0 again, whatever their own stamps
    // say.
    m_firstAppendedTime.reset();
    m_recorded = true;
    m_playout.restart(PlayQueue::Timeline::Recorded, 0);
    apply(m_settings);
}

bool StreamPlayer::append(const QByteArray& bytes)
{
    // Bytes that nobody announced through expectAppended() are ignored, which is no failure.
    if (!m_appended)
        return true;
    try {
        for (FlvTag& tag : m_appended->read(bytes)) {
            if (!m_firstAppendedTime && tag.type != FlvTag::Data)
                m_firstAppendedTime = tag.timestamp;
            // Stamps are shifted so that the first sound or picture is at 0: 5000 and 5040 become
            // 0 and 40. The stamps are unsigned, so the minimum keeps an earlier one at 0 instead
            // of wrapping. Data ahead of the first media lands on 0 too.
            tag.timestamp -= std::min(tag.timestamp, m_firstAppendedTime.value_or(tag.timestamp));
            messageReceived(tag);
        }
    } catch (const DecodeError&) {
        return false;
    }
    return true;
}

StreamInfo StreamPlayer::info() const
{
    const Playout::Progress progress = m_playout.progress();
    const qint64 now = mediaNowMs();
    return {
        .bufferLength = toSeconds(progress.bufferedMs),
        .audioBufferLength = toSeconds(progress.bufferedAudioMs),
        .videoBufferLength = toSeconds(progress.bufferedVideoMs),
        .liveDelay = m_recorded ? 0 : toSeconds(progress.bufferedMs),
        .audioLossRate = m_audioLoss.rate(now),
        .videoLossRate = m_videoLoss.rate(now),
        .currentBytesPerSecond = m_bytes.perSecond(now),
        .currentFps = progress.framesPerSecond,
        .bytesLoaded = m_bytes.total(),
        .decodedFrames = progress.decodedFrames,
    };
}

void StreamPlayer::statusReceived(const NetStatus& status)
{
    // An answer counts whether the seek succeeded or failed; otherwise a refused seek would leave
    // a recording's packets dropped for good.
    if (status.code.startsWith(u"NetStream.Seek.") && m_unansweredSeeks > 0)
        --m_unansweredSeeks;

    // Holds the dispatcher and a copy of the status but not the player, since it may run later as
    // a cue.
    const auto raise = [&events = m_events, status] { events.send(NET_STATUS, status); };
    if (status.code != netstatus::PLAY_STOP && status.code != netstatus::PLAY_UNPUBLISH_NOTIFY)
        return raise();

    // The end is reported when it is reached, not when the server has sent everything.
    if (m_recorded && m_unansweredSeeks > 0)
        return;
    if (!m_playout.passesCuesThrough())
        m_playout.finish();
    // The newest time puts the cue behind the packets already queued. This comes last because
    // raising may destroy the player.
    raiseAt(m_playout.progress().newestMs, {}, raise);
}

// Bytes are counted before anything is sorted out, so the totals include packets that are later
// dropped as stale or unwanted.
void StreamPlayer::messageReceived(const RtmpMessage& message)
{
    m_bytes.add(message.payload.size(), mediaNowMs());
    if (message.type == RtmpMessage::Data) {
        dataReceived(message);
    } else if (message.type == RtmpMessage::Audio) {
        // Unwanted sound of a recording is played mutely: it keeps the clock going.
        queueMedia(m_unpacker.audio(message.payload, message.timestamp), m_settings.receiveAudio || m_recorded,
                   m_audioLoss);
    } else {
        queueMedia(m_unpacker.video(message.payload, message.timestamp), m_settings.receiveVideo, m_videoLoss);
    }
}

void StreamPlayer::foundRecorded()
{
    // A repeated notice must change nothing: another restart would throw away what has been
    // buffered since the first.
    if (std::exchange(m_recorded, true))
        return;
    // The target is 0 unless a seek was sent before the stream was known to be recorded.
    m_playout.restart(PlayQueue::Timeline::Recorded, m_seekTargetMs);
    apply(m_settings);
}

void StreamPlayer::queueMedia(std::optional<MediaPacket> packet, bool wanted, LossMeter& loss)
{
    if (!packet)
        return;

    // A recording goes stale through a seek and keeps filling while paused; a live stream is the
    // reverse.
    const bool stale = m_recorded ? m_unansweredSeeks > 0 : m_paused;
    // Packets dropped on purpose don't count as lost, but one that the playout refuses does. After
    // a dropped picture the following ones may build on it, so the playout has to wait for a key
    // frame.
    if (wanted && !stale)
        loss.count(!m_playout.push(std::move(*packet)), mediaNowMs());
    else if (packet->kind == MediaPacket::Kind::Video)
        m_playout.awaitKeyFrame();
}

void StreamPlayer::dataReceived(const RtmpMessage& message)
{
    DataMessage data;
    try {
        data = DataMessage::decode(message.payload);
    } catch (const DecodeError& error) {
        Log("NetStream").error(QStringLiteral("dropped a damaged data message: ") + error.what());
        return;
    }

    // These two are the server's notes to the player itself.
    if (data.name == u"|RtmpSampleAccess" || data.name == u"onStatus")
        return;

    // Worked out before the data is moved into the closure below. A server's metadata is raised at
    // once, even during a seek; that of appended bytes takes its place among the packets.
    const bool describesStream = data.name == u"onMetaData" && !m_appended;
    const auto raise = [&events = m_events, data = std::move(data)] { events.send(STREAM_MESSAGE, data); };
    if (describesStream)
        raise();
    else if (!m_recorded || m_unansweredSeeks == 0)
        raiseAt(message.timestamp, message.payload, raise);
}

void StreamPlayer::raiseAt(qint64 timeMs, const QByteArray& weight, const std::function<void()>& raise)
{
    // A message that a full buffer has no room for comes early rather than never.
    const bool waits =
        !m_playout.passesCuesThrough() && m_playout.push({.timeMs = timeMs, .data = weight, .cue = raise});
    // append() is still looping over its tags when it gets here, and a listener could destroy the
    // player under it, so messages from appended bytes are raised just as cues.
    if (!waits && !m_appended)
        raise();
}

void StreamPlayer::playoutReported(PlayQueue::Event event)
{
    const QString code = event == PlayQueue::Event::BufferFull ? netstatus::BUFFER_FULL : netstatus::BUFFER_EMPTY;
    m_events.send(NET_STATUS, {code});
}

} // namespace mirvala
