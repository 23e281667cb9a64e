#include "classroom/screen/ScreenPluginLink.h"

#include "connectors/plugins/PluginCodes.h"
#include "foundation/Config.h"

namespace mirvala {

ScreenPluginLink::ScreenPluginLink(const Log& ownersLog)
    : log(ownersLog), _webSocket(PluginSocket::loopback(settings().capturePluginPort), ownersLog)
{
    _webSocket.listen(PluginSocket::OPENED, this, &ScreenPluginLink::handleWebSocketOpen);
    _webSocket.listen(PluginSocket::CLOSED, this, &ScreenPluginLink::handleWebSocketClosed);
    _webSocket.listen(PluginSocket::REPLY, this, &ScreenPluginLink::handleWebSocketMessage);
}

void ScreenPluginLink::prepare(bool forCapture)
{
    _timerForConnect.stop();
    _screenSharing = true;
    _notInstalled = true;
    if (!_webSocket.connected())
        _webSocket.open();
    else if (!forCapture || _finishStop)
        proceed();
}

void ScreenPluginLink::startCapture(const QString& url)
{
    m_captureAsked = true;
    sendWebSocketCmd(WS_CMD_SS_START, PluginSocket::textBody(url));
}

void ScreenPluginLink::withdraw()
{
    _timerForConnect.stop();
    _screenSharing = false;
    _notInstalled = false;
    if (std::exchange(m_captureAsked, false))
        sendWebSocketCmd(WS_CMD_SS_STOP);
}

void ScreenPluginLink::proceed()
{
    if (!_screenSharing)
        return;
    if (_versionMatched)
        send(READY);
    else
        sendWebSocketCmd(WS_CMD_SS_VERSION);
}

void ScreenPluginLink::sendWebSocketCmd(int command, const QByteArray& body)
{
    log.info(QString("sendWebSocketCmd,cmd:%1").arg(command));
    if (!_webSocket.sendCommand(command, body))
        log.error("sendWebSocketCmd,webSocket is not connected");
}

void ScreenPluginLink::handleWebSocketOpen()
{
    _timerForConnect.stop();
    _notInstalled = false;
    _WebSocketGetConnect = true;
    proceed();
}

void ScreenPluginLink::handleWebSocketClosed()
{
    _versionMatched = false;
    _finishStop = true;
    m_captureAsked = false;

    if (std::exchange(_WebSocketGetConnect, false)) {
        send(LOST);
    } else if (std::exchange(_notInstalled, false)) {
        _timerForConnect.start();
        send(PLUG_IN_DOWNLOAD);
    }
}

void ScreenPluginLink::handleWebSocketMessage(const PluginReply& reply)
{
    log.info("handleWebSocketMessage," + pluginReplyName(reply.code));
    switch (reply.code) {
    case WS_RES_SS_START_SUC:
        _finishStop = false;
        if (m_captureAsked)
            send(CAPTURE_STARTED);
        break;
    case WS_RES_SS_START_FAIL:
        _finishStop = true;
        if (std::exchange(m_captureAsked, false))
            send(CAPTURE_FAILED);
        break;
    case WS_RES_SS_STOP_SUC:
        _finishStop = true;
        proceed();
        break;
    case WS_RES_SS_STOP_FAIL:
        break;
    case WS_RES_SS_VERSION:
        checkVersion(reply.version());
        break;
    default:
        log.error(QString("handleWebSocketMessage, message:%1").arg(reply.code));
    }
}

void ScreenPluginLink::checkVersion(qint32 version)
{
    _versionMatched = acceptsPluginVersion(version, config().ssVersion);
    if (_versionMatched) {
        proceed();
    } else if (_screenSharing) {
        send(PLUG_IN_DOWNLOAD);
        send(REFUSED);
    }
}

} // namespace mirvala
