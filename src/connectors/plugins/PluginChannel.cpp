/*
 * Joins a socket to a repeating timer: a close can start the retries, and an open ends them.
 * Subclasses supply the reaction to opening, closing and replies.
 */
#include "connectors/plugins/PluginChannel.h"

namespace mirvala {

PluginChannel::PluginChannel(const QUrl& address, const QString& logName)
    : log(logName), _webSocket(address, log), _timerForConnect(RETRY_PERIOD, Timer::Repeating, [this] { openSocket(); })
{
    _webSocket.listen(PluginSocket::OPENED, this, &PluginChannel::handleWebSocketOpen);
    _webSocket.listen(PluginSocket::CLOSED, this, &PluginChannel::handleWebSocketClosed);
    _webSocket.listen(PluginSocket::REPLY, this, &PluginChannel::onReply);
}

void PluginChannel::closeSocket()
{
    // Without this the timer would open the socket again after the close.
    _timerForConnect.stop();
    _webSocket.close();
}

void PluginChannel::sendFrame(int command, const QByteArray& body)
{
    if (!_webSocket.sendCommand(command, body))
        log.info("sendCmd,webSocket is not connected");
}

void PluginChannel::logUnexpected(const PluginReply& reply) const
{
    log.error(QString("handleWebSocketMessage,cmd:%1").arg(reply.code));
}

void PluginChannel::handleWebSocketOpen()
{
    _firstConnect = true;
    _installSuccess = true;
    _timerForConnect.stop();
    onOpen();
}

void PluginChannel::handleWebSocketClosed()
{
    onClose();
    // Taking the flag lets one close start the timer; the closes of failed retries return here and
    // neither restart it nor repeat the notice. The next open sets it again.
    if (!std::exchange(_firstConnect, false))
        return;
    _timerForConnect.start();
    if (!_installSuccess)
        send(PLUG_IN_DOWNLOAD);
}

} // namespace mirvala
