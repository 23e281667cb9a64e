/*
 * Carries out one client's stream commands, in one role at a time: publisher, live player or
 * replay. A publisher's messages come in through receive(), where instructions to the server are
 * taken out and the rest goes to the live stream and to the recording, if there is one. A player
 * gets its messages through show(), called by a live stream or a Replay, which filters them and
 * sends them under this stream's id. publish() and play() both begin with close(), so a new role
 * never overlaps with the old one.
 */
#include "devserver/media/ServedStream.h"

#include "devserver/media/LiveStream.h"
#include "devserver/media/MediaClient.h"
#include "devserver/media/Recording.h"
#include "devserver/media/Replay.h"
#include "runtime/Numbers.h"
#include "streaming/codec/FlvMedia.h"

namespace mirvala {
namespace {

/// A player that is further behind loses live sound and picture, but never data messages.
constexpr qint64 MAX_MEDIA_BACKLOG = 8 << 20;

} // namespace

ServedStream::ServedStream(MediaServer& server, MediaClient& client, quint32 id)
    : m_server(server), m_client(client), m_id(id)
{
}

ServedStream::~ServedStream()
{
    close();
}

void ServedStream::obey(const RtmpCommand& command)
{
    const amf::Value first = command.argument(0);
    const amf::Value second = command.argument(1);
    if (command.name == u"publish")
        publish(first.toString(), second.toString());
    else if (command.name == u"play")
        play(first.toString(), second.isNull() ? -2 : second.toNumber());
    else if (command.name == u"pause")
        setPaused(first.toBool());
    else if (command.name == u"seek")
        seek(first.toInt());
    else if (command.name == u"receiveAudio")
        m_receivesAudio = first.toBool();
    else if (command.name == u"receiveVideo")
        setReceiveVideo(first.toBool());
    else if (command.name == u"closeStream")
        close();
}

void ServedStream::receive(RtmpMessage message)
{
    // Instructions are neither relayed nor recorded. The message is taken by value because
    // takeInstruction() may rewrite its payload.
    if (!m_published || (message.type == RtmpMessage::Data && takeInstruction(message)))
        return;
    m_published->relay(message);
    if (m_recording)
        m_recording->write(message);
}

void ServedStream::setClientBuffer(qint64 ms)
{
    // Kept even without a replay, since play() hands it to the next one.
    m_clientBufferMs = ms;
    if (m_replay)
        m_replay->setClientBuffer(ms);
}

void ServedStream::show(const RtmpMessage& message)
{
    // Only live streams are held back here: a replay watches the backlog itself and pauses by
    // halting its position.
    const bool blocked = m_watched && (m_paused || backlog() > MAX_MEDIA_BACKLOG);
    if (message.type == RtmpMessage::Video && !flv::isVideoConfiguration(message.payload)) {
        // Once a picture is dropped, those that build on it are useless, so all are dropped up to
        // the next key frame. If the backlog passes the limit at one picture and has shrunk by the
        // next, that one is still dropped unless it is a key frame. Configurations skip this test,
        // as they are sent only now and then and decoding depends on them.
        m_awaitsKeyFrame = blocked || !m_receivesVideo || (m_awaitsKeyFrame && !flv::isKeyFrame(message.payload));
        if (m_awaitsKeyFrame)
            return;
    } else if (message.type == RtmpMessage::Audio && !flv::isAudioConfiguration(message.payload)) {
        // Sound needs no such wait and goes on with the first message after the blockage.
        if (blocked || !m_receivesAudio)
            return;
    }
    // The stream id has to be this player's own; the message may come from a publisher with
    // another one.
    m_client.send({message.type, message.timestamp, message.payload, m_id});
}

void ServedStream::notify(const QString& code)
{
    const NetStatus status{code, "status", m_name, m_name};
    m_client.send(RtmpCommand{"onStatus", amf::Array(1, status.toAmf())}.toMessage(m_id));
}

qint64 ServedStream::backlog() const
{
    return m_client.backlog();
}

void ServedStream::publish(const QString& name, const QString& mode)
{
    close();
    // Set before the checks, because refuse() puts the name into its status.
    m_name = name;
    if (name.isEmpty() || m_server.isPublished(name))
        return refuse(netstatus::PUBLISH_BAD_NAME);

    notify(netstatus::PUBLISH_START);
    m_published = m_server.liveStream(name);
    m_published->begin();
    if (mode == u"record")
        startRecording(name);
}

/// True if the message is meant for the server alone.
bool ServedStream::takeInstruction(RtmpMessage& message)
{
    DataMessage data;
    try {
        data = DataMessage::decode(message.payload);
    } catch (const DecodeError&) {
        // Data that cannot be decoded is treated as an instruction, so it reaches neither the
        // players nor the recording.
        return true;
    }
    // Noted before the sorting below, so instructions show up in the server's messages() too.
    m_server.noteMessage({m_name, data});

    if (data.name == u"@setDataFrame") {
        // Takes off the wrapper: "@setDataFrame" with the arguments "onMetaData" and an object
        // becomes a message that starts with "onMetaData".
        message.payload = amf::encode0(data.arguments);
        m_published->setMetadata(message);
        return true;
    }
    if (data.name == u"startRecord")
        startRecording(data.argument()["recordName"].toString());
    else if (data.name == u"stopRecord")
        m_recording.reset();
    // All five are kept from the players, though only the first two have an effect here.
    return QStringList{"startRecord", "stopRecord", "startPush", "stopPush", "pushAudioData"}.contains(data.name);
}

void ServedStream::startRecording(const QString& name)
{
    // Closes the old file before the new one is opened, as both may have the same path.
    m_recording.reset();
    m_recording = std::make_unique<Recording>(m_server.recordingPath(name));
    if (!m_recording->isOpen()) {
        m_recording.reset();
        return refuse("NetStream.Record.Failed");
    }
    // A recording can begin in the middle of a stream, so what the stream introduces itself with
    // is written first.
    for (const RtmpMessage& message : m_published->introduction())
        m_recording->write(message);
}

// A start of -2 asks for the live stream or else the recording, -1 for the live one, 0 and more for the recording.
// Clients give the negative ones in seconds or in milliseconds.
void ServedStream::play(const QString& name, double start)
{
    close();
    m_name = name;
    if (const QString failure = m_server.m_playFailures.value(name); !failure.isEmpty())
        return refuse(failure);

    const bool liveOnly = start == -1 || start == -1000;
    // A start of -2 opens the recording only if nobody publishes the name. If there is no
    // recording either, m_replay stays null and the player waits on the live stream; a start of
    // 2000 is refused instead.
    if (start >= 0 || (!liveOnly && !m_server.isPublished(name)))
        m_replay = Replay::open(m_server.recordingPath(name), *this);
    if (start >= 0 && !m_replay)
        return refuse(netstatus::PLAY_STREAM_NOT_FOUND);

    m_client.send(RtmpUserControl{RtmpUserControl::StreamBegin, m_id}.toMessage());
    if (m_replay) {
        m_client.send(RtmpUserControl{RtmpUserControl::StreamIsRecorded, m_id}.toMessage());
        notify(netstatus::PLAY_RESET);
        show(m_replay->metadata());
        notify(netstatus::PLAY_START);
        // Has to precede the seek, which starts the sending that depends on the buffer.
        m_replay->setClientBuffer(m_clientBufferMs);
        m_replay->seek(toInt32(start));
    } else {
        notify(netstatus::PLAY_RESET);
        notify(netstatus::PLAY_START);
        // Creates the stream if nobody publishes yet. Holding the pointer keeps it there for a
        // later publisher to find.
        m_watched = m_server.liveStream(name);
        m_watched->add(*this);
    }
}

void ServedStream::setPaused(bool paused)
{
    // True only on the step from paused to playing; a repeated resume does not introduce the
    // stream again.
    const bool resumes = std::exchange(m_paused, paused) && !paused;
    notify(paused ? netstatus::PAUSE_NOTIFY : netstatus::UNPAUSE_NOTIFY);
    if (m_replay)
        m_replay->setPaused(paused);
    else if (m_watched && resumes)
        m_watched->introduceTo(*this);
}

void ServedStream::seek(qint64 positionMs)
{
    if (!m_replay)
        return refuse(netstatus::SEEK_FAILED);
    notify(netstatus::SEEK_NOTIFY);
    m_replay->seek(positionMs);
}

void ServedStream::setReceiveVideo(bool on)
{
    // Only the step from off to on needs an introduction, since the pictures in between were
    // dropped.
    if (!std::exchange(m_receivesVideo, on) && on && m_watched)
        m_watched->introduceTo(*this);
}

void ServedStream::refuse(const QString& code)
{
    m_client.send(RtmpCommand{"onStatus", amf::Array(1, NetStatus::error(code, m_name).toAmf())}.toMessage(m_id));
}

void ServedStream::close()
{
    m_recording.reset();
    m_replay.reset();
    // The member is cleared before the call, so whatever end() sets off finds this stream already
    // detached, while the local pointer keeps the live stream alive until it returns. The same
    // holds for the watched one.
    if (const auto published = std::exchange(m_published, nullptr))
        published->end();
    if (const auto watched = std::exchange(m_watched, nullptr))
        watched->remove(*this);
    // Pause and key frame state start afresh; the choice of sound and picture and the client's
    // buffer carry over to the next role.
    m_paused = false;
    m_awaitsKeyFrame = true;
}

} // namespace mirvala
