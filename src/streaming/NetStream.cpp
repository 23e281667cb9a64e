/*
 * Switches one stream between publishing and playing. The publisher lives as long as the stream
 * and keeps the devices, while a player is made anew for each play and exists only until the next
 * activity or `close`. Every switch passes through `stopActivity`, which also raises the activity
 * number that queued status reports are checked against. Playback settings are kept here and
 * handed to each new player.
 */
#include "streaming/NetStream.h"

#include "streaming/MediaTime.h"
#include "streaming/NetConnection.h"
#include "streaming/StreamPlayer.h"
#include "streaming/StreamPublisher.h"

namespace mirvala {
namespace {

const QString NOT_CONNECTED = QStringLiteral("The stream has no connection.");

} // namespace

NetStream::NetStream(NetConnection* connection, const QString& peerId, QObject* parent)
    : QObject(parent), m_connection(connection), m_peerId(peerId),
      m_publisher(std::make_unique<StreamPublisher>(static_cast<Dispatcher&>(*this)))
{
    connect(&m_video, &VideoFeed::sizeChanged, this, [this] { reportSoon({netstatus::VIDEO_DIMENSION_CHANGE}); });
}

NetStream::~NetStream() = default;

void NetStream::attach(NetConnection* connection)
{
    m_connection = connection;
}

void NetStream::close()
{
    // Asked before `stopActivity`, which stops the publisher.
    const bool wasPublishing = m_publisher->isLive();
    stopActivity();
    attachCamera(nullptr);
    attachMicrophone(nullptr);
    // Queued after `stopActivity` has raised the activity number; queued before it, the report
    // would be discarded as outdated.
    if (wasPublishing)
        reportSoon({netstatus::UNPUBLISH_SUCCESS});
}

void NetStream::pause()
{
    if (!m_paused)
        togglePause();
}

void NetStream::resume()
{
    if (m_paused)
        togglePause();
}

void NetStream::togglePause()
{
    m_paused = !m_paused;
    m_publisher->setPaused(m_paused);
    if (m_player)
        m_player->setPaused(m_paused);
}

double NetStream::time() const
{
    return toSeconds(m_player ? m_player->timeMs() : m_publisher->timeMs());
}

StreamInfo NetStream::info() const
{
    return m_player ? m_player->info() : m_publisher->info();
}

void NetStream::publish(const QString& name, PublishMode mode)
{
    stopActivity();
    if (m_connection && m_connection->connected())
        m_publisher->start(*m_connection->m_session, name, mode == PublishMode::Record);
    else
        reportSoon(NetStatus::error(netstatus::PUBLISH_FAILED, NOT_CONNECTED));
}

void NetStream::attachCamera(Camera* camera)
{
    m_publisher->setCamera(camera);
}

void NetStream::attachMicrophone(Microphone* microphone)
{
    m_publisher->setMicrophone(microphone);
}

void NetStream::setVideoSettings(const std::optional<VideoSettings>& settings)
{
    m_publisher->setVideoSettings(settings);
}

bool NetStream::sendMessage(const QString& name, const amf::Value& argument)
{
    return m_publisher->send({name, amf::Array(1, argument)});
}

void NetStream::play(const QString& name, PlaySource source)
{
    // The player is made even without a connection, so `time` and `info` then read from it and not
    // from the publisher.
    StreamPlayer& player = startPlayer();
    if (m_connection && m_connection->connected())
        player.play(*m_connection->m_session, name, source);
    else
        reportSoon(NetStatus::error(netstatus::PLAY_FAILED, NOT_CONNECTED));
}

void NetStream::seek(double seconds)
{
    if (m_player)
        m_player->seek(toStreamMs(seconds));
}

void NetStream::setBufferTime(double seconds)
{
    m_playSettings.bufferTime = seconds;
    applyPlaySettings();
}

void NetStream::setBufferTimeMax(double seconds)
{
    m_playSettings.bufferTimeMax = seconds;
    applyPlaySettings();
}

void NetStream::receiveAudio(bool on)
{
    m_playSettings.receiveAudio = on;
    applyPlaySettings();
}

void NetStream::receiveVideo(bool on)
{
    m_playSettings.receiveVideo = on;
    applyPlaySettings();
}

void NetStream::setVolume(double volume)
{
    // Clamps to 0 to 1, so 1.5 becomes 1. NaN fails the comparison and becomes 0.
    m_playSettings.volume = volume > 0 ? std::min(volume, 1.0) : 0;
    applyPlaySettings();
}

void NetStream::playAppended()
{
    startPlayer().expectAppended(FlvReader::WithFileHeader);
}

void NetStream::appendBytes(const QByteArray& bytes)
{
    if (m_player && !m_player->append(bytes)) {
        // Ends the activity first, so that the error belongs to the new number and is still
        // delivered.
        stopActivity();
        reportSoon(NetStatus::error(netstatus::PLAY_FAILED, QStringLiteral("The bytes are no FLV file.")));
    }
}

void NetStream::resetAppended()
{
    if (m_player)
        m_player->expectAppended(FlvReader::TagsOnly);
}

void NetStream::endAppended()
{
    if (m_player)
        m_player->finish();
}

StreamPlayer& NetStream::startPlayer()
{
    stopActivity();
    m_player = std::make_unique<StreamPlayer>(static_cast<Dispatcher&>(*this), m_video);
    // Carries over settings made before this player existed or during an earlier one.
    applyPlaySettings();
    return *m_player;
}

void NetStream::applyPlaySettings()
{
    if (m_player)
        m_player->apply(m_playSettings);
}

void NetStream::stopActivity()
{
    // Invalidates the reports still queued. If `publish` fails as activity 1 and `play` follows
    // before the event loop runs, the number is 2 and the failure is never raised.
    ++m_activity;
    m_player.reset();
    m_publisher->stop();
    m_paused = false;
}

void NetStream::reportSoon(const NetStatus& status)
{
    // The number is copied now and compared with the member on delivery. Sending is the last step
    // because a listener may destroy the stream.
    const auto unlessReplaced = [this, status, activity = m_activity] {
        if (activity == m_activity)
            send(NET_STATUS, status);
    };
    // Queued so that listeners don't run inside the caller's call. With the stream as context, Qt
    // drops the call if the stream is destroyed first.
    QMetaObject::invokeMethod(this, unlessReplaced, Qt::QueuedConnection);
}

} // namespace mirvala
