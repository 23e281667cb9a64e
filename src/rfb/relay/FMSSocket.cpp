#include "rfb/relay/FMSSocket.h"

#include "foundation/Base64.h"
#include "foundation/Config.h"
#include "rfb/Geometry.h"
#include "rfb/RCScreenSharingEvent.h"
#include "rfb/relay/RelayClientHandler.h"
#include "rfb/relay/RelayMessages.h"

namespace mirvala {
namespace {

constexpr Millis KEY_FRAME_PATIENCE = 15s;

QRect rectangleOf(const amf::Value& message)
{
    const auto field = [&](const char* name) { return std::clamp(message[name].toInt(), 0, 0xFFFF); };
    return {field("x"), field("y"), field("width"), field("height")};
}

} // namespace

FMSSocket::FMSSocket(const QString& connection, const QString& streamName, RFBRole role)
    : logger("FMSSocket__" + streamName), _streamName(streamName), m_role(role)
{
    _netConnection.listen(NET_STATUS, this, &FMSSocket::onNetConnectionStatus);
    _netConnection.listen(NET_ASYNC_ERROR, this, [this](const QString& text) { send(IO_ERROR, text); });
    _netConnection.setCallHandler("onBWDone", [](const amf::Array&) { return amf::Value(true); });
    _netConnection.setCallHandler("onBWCheck", [](const amf::Array&) { return amf::Value(0); });
    _downStream.listen(NET_STATUS, this, &FMSSocket::onNetStreamStatus);
    _downStream.listen(STREAM_MESSAGE, this, &FMSSocket::onMessage);

    const QStringList pieces = connection.split(';');
    _netConnection.open(pieces.first(), amf::Array(pieces.begin() + 1, pieces.end()));
    logger.info("FMSSocket " + connection + " stream " + streamName);
}

void FMSSocket::flush()
{
    const QByteArray bytes = std::exchange(_writeBuffer, {});
    logger.debug(QString("flush upStream send onData length = %1").arg(bytes.size()));
    if (_relayClient)
        _relayClient->onData(bytes);
}

bool FMSSocket::isCaughtUp() const
{
    return _relayClient && _relayClient->isPublished() && m_playedBytes >= _relayClient->publishedBytes();
}

void FMSSocket::sendKeyFrame(const KeyFrame& frame)
{
    if (_relayClient)
        _relayClient->sendKeyFrame(frame);
}

void FMSSocket::close()
{
    if (std::exchange(_closed, true))
        return;
    logger.info("close");
    dropRelay();
    stopListening(this);
    _downStream.close();
    _netConnection.close();
    _hasKeyFrame = false;
}

void FMSSocket::pause()
{
    if (_closed || m_paused || m_role == RFBRole::Publisher)
        return;
    logger.info("pause");
    m_paused = true;
    _downStream.close();
}

void FMSSocket::resume()
{
    if (_closed || !std::exchange(m_paused, false))
        return;
    logger.info("resume");
    _hasKeyFrame = false;
    if (_netConnection.connected()) {
        play();
        send(RESTARTED);
    }
    requestKeyFrame();
}

void FMSSocket::onNetConnectionStatus(const NetStatus& status)
{
    logger.info("onNetConnectionStatus level " + status.level + " code " + status.code);
    if (status.isError()) {
        close();
        send(IO_ERROR, status.code);
    } else if (status.code == netstatus::CONNECT_SUCCESS) {
        initRelay();
        if (!m_paused)
            play();
        _waitingKeyFrameBegin = Clock::elapsed();
        send(CONNECTED);
    } else if (status.code == netstatus::CONNECT_CLOSED) {
        end();
    }
}

void FMSSocket::onNetStreamStatus(const NetStatus& status)
{
    logger.info("onNetStreamStatus downStream level " + status.level + " code " + status.code);
    if (status.isError())
        send(IO_ERROR, status.code);
    else if (status.code == netstatus::PLAY_UNPUBLISH_NOTIFY)
        end();
}

void FMSSocket::initRelay()
{
    logger.info("initRelay");
    if (m_role != RFBRole::Publisher)
        return;

    _relayClient = new RelayClientHandler("localhost", settings().rfbPort, _netConnection, _streamName, this);
    _relayClient->listen(RelayClientHandler::DIRECT_DATA, this, [this](const QByteArray& bytes) {
        m_serverHasSpoken = true;
        onData(bytes);
    });
    _relayClient->listen(RelayClientHandler::PUBLISH_STARTED, this, [this] {
        m_wasPublished = true;
        send(PUBLISHING);
    });
    _relayClient->listen(RelayClientHandler::TUNNEL_CLIENT_ERROR, this,
                         [this](const QString& message) { onRelayEnded("onTunnelClientError " + message); });
    _relayClient->listen(RelayClientHandler::TUNNEL_CLIENT_CLOSE, this,
                         [this] { onRelayEnded("onTunnelClientClose"); });
}

void FMSSocket::onRelayEnded(const QString& reason)
{
    logger.error(reason);
    dropRelay();

    // The client learns of a relay's end from the stream being unpublished, or else from its version time-out. If
    // the publish was refused after the server had spoken, it would learn from neither and share nothing for ever.
    if (m_serverHasSpoken && !m_wasPublished)
        end();
}

void FMSSocket::dropRelay()
{
    if (RelayClientHandler* relay = std::exchange(_relayClient, nullptr)) {
        relay->unlisten(this);
        relay->close();
        relay->deleteLater();
    }
}

void FMSSocket::play()
{
    _downStream.play(_streamName);
    logger.info("downStream play " + _streamName);
}

void FMSSocket::end()
{
    close();
    send(CLOSED);
}

void FMSSocket::onMessage(const DataMessage& message)
{
    const amf::Value fields = message.argument();
    if (message.name == relay::ON_DATA) {
        const QByteArray bytes = Base64::decode(fields["data"].toString());
        m_playedBytes += bytes.size();
        onData(bytes);
    } else if (message.name == relay::ON_KEY_FRAME) {
        onKeyFrame(fields);
    } else if (message.name == relay::ON_UPDATE_RECTANGLE) {
        logger.info("onUpdateRectangle " + describe(rectangleOf(fields)));
        send(RECTANGLE, rectangleOf(fields));
    } else if (message.name == relay::ON_META_DATA) {
        for (const amf::Member& field : fields.toObject().members())
            logger.info("onMetaData " + field.key + ':' + field.value.toString());
    } else if (message.name != relay::ON_PLAY_STATUS) {
        send(IO_ERROR, "No handler for the message " + message.name);
    }
}

void FMSSocket::onData(const QByteArray& bytes)
{
    logger.debug(QString("onData in length = %1").arg(bytes.size()));
    if (m_role == RFBRole::Publisher || _hasKeyFrame) {
        send(DATA, bytes);
        return;
    }

    logger.info("onData waiting key frame, discard this package.");
    if (Clock::elapsed() - _waitingKeyFrameBegin > KEY_FRAME_PATIENCE)
        requestKeyFrame();
}

void FMSSocket::onKeyFrame(const amf::Value& message)
{
    const KeyFrame frame{rectangleOf(message), Base64::decode(message["key"].toString())};
    logger.info("onKeyFrame rect:" + describe(frame.rectangle));
    _hasKeyFrame = true;
    send(KEY_FRAME, frame);
}

void FMSSocket::requestKeyFrame()
{
    // A recording holds its key frames, and nobody is there to ask.
    if (config().clientType == Config::CT_RECORDPLAYER)
        return;
    logger.info("onData request key frame again.");
    _waitingKeyFrameBegin = Clock::elapsed();
    send(RCScreenSharingEvent::SS_REQUEST_KEYFRAME, {});
}

} // namespace mirvala
