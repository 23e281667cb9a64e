/*
 * Plays a named stream on a connection of its own and creates a new stream after each successful
 * connect. Statuses of both reach one handler. The stored address marks playback as wanted: while
 * it is set, a closed or failed connection starts the reconnect timer.
 */
#include "connectors/plugins/PluginPlayback.h"

#include "connectors/media/RCCustomClient.h"

namespace mirvala {
namespace {

constexpr double BUFFER_SECONDS = 3;

} // namespace

PluginPlayback::PluginPlayback(const QString& streamName, const Log& ownersLog, std::function<void()> onStarted)
    : log(ownersLog), _streamName(streamName), _onStarted(std::move(onStarted))
{
    _connection.setCallHandler("onBWDone", [](const amf::Array&) { return amf::Value(); });
    _connection.listen(NET_STATUS, this, &PluginPlayback::netStatusHandler);
}

void PluginPlayback::open(const QString& url)
{
    m_reconnect.stop();
    m_url = url;
    _connection.open(url);
}

void PluginPlayback::close()
{
    m_reconnect.stop();
    // Cleared before the connection closes, so that the resulting status does not start a
    // reconnection.
    m_url.clear();
    // The stream goes first, because it was built on the connection.
    _stream.reset();
    _connection.close();
}

void PluginPlayback::pause()
{
    if (_stream)
        _stream->pause();
}

bool PluginPlayback::resume()
{
    if (!_stream || !_connection.connected())
        return false;
    // A new play, not just a resume, skips what was missed during the pause.
    _stream->play(_streamName);
    _stream->resume();
    return true;
}

void PluginPlayback::netStatusHandler(const NetStatus& status)
{
    if (status.code == netstatus::PLAY_STREAM_NOT_FOUND)
        log.info("netStatusHandler,Unable to locate video");
    // The sharer plays on: without a new connection this node's picture would stop until the sharer's next step.
    if ((status.code == netstatus::CONNECT_CLOSED || status.code == netstatus::CONNECT_FAILED) && !m_url.isEmpty())
        m_reconnect.start();
    if (status.code != netstatus::CONNECT_SUCCESS)
        return;

    // The old stream is destroyed only here, so its picture lasts through a reconnection.
    _stream = std::make_unique<NetStream>(&_connection);
    _stream->listen(NET_STATUS, this, &PluginPlayback::netStatusHandler);
    RCCustomClient::attach(*_stream);
    _stream->setBufferTime(BUFFER_SECONDS);
    _stream->play(_streamName);

    // The callback may destroy this object and its member function, so a local copy runs, as the
    // last step.
    const auto onStarted = _onStarted;
    onStarted();
}

} // namespace mirvala
