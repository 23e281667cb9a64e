#include "rfb/relay/RelayClientHandler.h"

#include "foundation/Base64.h"
#include "rfb/relay/RelayMessages.h"
#include "runtime/LoopbackOwner.h"

#include <QNetworkProxy>

namespace mirvala {
namespace {

/// Keeps every message, as Base64, far below the 16 MB that RTMP can carry.
constexpr qint64 MAX_READ = 1 << 20;

} // namespace

RelayClientHandler::RelayClientHandler(const QString& host, int port, NetConnection& connection,
                                       const QString& streamName, QObject* parent)
    : QObject(parent), log("RelayClientHandler_" + streamName), _upStream(&connection)
{
    log.info(QString("RelayClientHandler host %1:%2").arg(host).arg(port));
    _upStream.listen(NET_STATUS, this, &RelayClientHandler::onNetStatus);
    _upStream.publish(streamName);
    log.info("RelayClientHandler upStream publish " + streamName);

    connect(&_socket, &QTcpSocket::connected, this, [this] {
        log.info("onConnect type=connect");
        // Another user's capture server would show that user's screen to this class.
        if (!isOwnLoopbackPeer(_socket.localPort(), _socket.peerPort()))
            return fail("the screen capture server on this port belongs to another user of this computer");
        _socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    });
    connect(&_socket, &QTcpSocket::readyRead, this, &RelayClientHandler::onSocketData);
    // Queued, because a refusal may be known at once, before anybody listens.
    connect(&_socket, &QTcpSocket::errorOccurred, this, &RelayClientHandler::onSocketError, Qt::QueuedConnection);
    _socket.setProxy(QNetworkProxy::NoProxy);
    _socket.setReadBufferSize(MAX_READ);
    _socket.connectToHost(host, quint16(port));
}

RelayClientHandler::~RelayClientHandler()
{
    _socket.disconnect(this);
}

void RelayClientHandler::onData(const QByteArray& bytes)
{
    log.debug(QString("onData _socket writeBytes length = %1").arg(bytes.size()));
    if (_socket.state() == QAbstractSocket::ConnectedState) {
        _socket.write(bytes);
        _socket.flush();
    }
}

void RelayClientHandler::sendKeyFrame(const KeyFrame& frame)
{
    if (!_published)
        return;
    log.info("keyframe upStream send key frame");
    _upStream.sendMessage(relay::ON_KEY_FRAME, amf::Object{{"x", frame.rectangle.x()},
                                                           {"y", frame.rectangle.y()},
                                                           {"width", frame.rectangle.width()},
                                                           {"height", frame.rectangle.height()},
                                                           {"key", Base64::encode(frame.key)}});
}

void RelayClientHandler::close()
{
    log.info("close");
    _socket.disconnect(this);
    _socket.abort();
    _upStream.unlisten(this);
    _upStream.close();
    _published = false;
}

void RelayClientHandler::onSocketData()
{
    const QByteArray bytes = _socket.readAll();
    if (!_published) {
        send(DIRECT_DATA, bytes);
        return;
    }

    log.debug(QString("onSocketData upStream send onData length = %1").arg(bytes.size()));
    m_publishedBytes += bytes.size();
    _upStream.sendMessage(relay::ON_DATA,
                          amf::Object{{"timestamp", _upStream.time()}, {"data", Base64::encode(bytes)}});
}

void RelayClientHandler::onSocketError(QAbstractSocket::SocketError error)
{
    if (error == QAbstractSocket::RemoteHostClosedError) {
        log.debug("onSocketClose");
        end();
    } else {
        fail(_socket.errorString());
    }
}

void RelayClientHandler::onNetStatus(const NetStatus& status)
{
    log.info("onNetStatus upStream level " + status.level + " code " + status.code);
    if (status.isError()) {
        fail(status.code);
    } else if (status.code == netstatus::PUBLISH_START) {
        _published = true;
        send(PUBLISH_STARTED);
    } else if (status.code == netstatus::PLAY_UNPUBLISH_NOTIFY) {
        end();
    }
}

void RelayClientHandler::fail(const QString& message)
{
    send(TUNNEL_CLIENT_ERROR, message);
    close();
}

void RelayClientHandler::end()
{
    close();
    send(TUNNEL_CLIENT_CLOSE);
}

} // namespace mirvala
