/*
 * Starts and stops recording through a plug-in reached over a loopback socket. A start is a chain
 * in which each reply sends the next command: connect, check the version if the configuration
 * demands it, fetch the microphones, then start with the chosen one. m_startPending carries the
 * request along that chain; a stop, a close or a failed step clears it, and late replies then
 * start no recording. Failures reach the owner as REC_START_FAILED, with PLUG_IN_DOWNLOAD when the
 * socket never opened or the version is refused.
 */
#include "classroom/recording/RCLocalRecord.h"

#include "classroom/video/settings/RCMediaSettings.h"
#include "connectors/plugins/PluginCodes.h"
#include "foundation/Config.h"
#include "foundation/Util.h"
#include "streaming/MediaDevices.h"

namespace mirvala {

RCLocalRecord::RCLocalRecord() : _webSocket(PluginSocket::loopback(settings().recordPluginPort), m_log)
{
    _webSocket.listen(PluginSocket::OPENED, this, &RCLocalRecord::handleWebSocketOpen);
    _webSocket.listen(PluginSocket::CLOSED, this, &RCLocalRecord::handleWebSocketClosed);
    _webSocket.listen(PluginSocket::REPLY, this, &RCLocalRecord::handleWebSocketMessage);
}

void RCLocalRecord::getWebSocketConnect()
{
    m_startPending = true;
    if (_webSocket.connected()) {
        _notInstalled = false;
        beginStart();
        return;
    }
    // Assumed until the socket opens: a close that comes first finds the flag still set and asks
    // for the download.
    _notInstalled = true;
    _webSocket.open();
}

void RCLocalRecord::sendWebSocketCmd(int code)
{
    m_log.info(QString("sendWebSocketCmd,cmd:%1").arg(code));
    // Stopping also cancels a start still under way, so neither a reopened socket nor a late
    // microphone list begins a recording.
    if (code == WS_CMD_REC_STOP) {
        m_startPending = false;
        _notInstalled = false;
    }
    QByteArray body;
    if (code == WS_CMD_REC_START)
        body = PluginSocket::textBody(chosenMicrophone());
    if (!_webSocket.sendCommand(code, body)) {
        m_log.error("sendWebSocketCmd,webSocket is not connected");
        _webSocket.open();
    }
}

void RCLocalRecord::prepareForQuit()
{
    // With the handlers detached, a socket that closes during shutdown raises no download request
    // and no failed start.
    _webSocket.unlisten(this);
}

void RCLocalRecord::handleWebSocketOpen()
{
    _notInstalled = false;
    if (m_startPending)
        beginStart();
}

void RCLocalRecord::beginStart()
{
    if (config().forceUpdate && !_versionMatched)
        sendWebSocketCmd(WS_CMD_REC_VERSION);
    else
        sendWebSocketCmd(WS_CMD_REC_GET_MIC);
}

void RCLocalRecord::handleWebSocketClosed()
{
    m_log.info("handleWebSocketClosed");
    if (std::exchange(_notInstalled, false))
        send(PLUG_IN_DOWNLOAD);
    // The next connection may reach a different plug-in, so a version matched on this one no
    // longer counts.
    _versionMatched = false;
    m_startPending = false;
    send(REC_START_FAILED);
}

void RCLocalRecord::handleWebSocketMessage(const PluginReply& reply)
{
    const QString name = pluginReplyName(reply.code);
    switch (reply.code) {
    case WS_RES_REC_START_SUC:
    case WS_RES_REC_STOP_SUC:
    case WS_RES_REC_STOP_FAIL:
    case WS_RES_REC_PAUSE_SUC:
    case WS_RES_REC_PAUSE_FAIL:
    case WS_RES_REC_RESUME_SUC:
    case WS_RES_REC_RESUME_FAIL:
        m_log.info("handleWebSocketMessage," + name);
        return;
    case WS_RES_REC_START_FAIL:
    case WS_RES_REC_SAVE_FILE_CANCEL:
        m_log.info("handleWebSocketMessage," + name);
        send(REC_START_FAILED);
        return;
    case WS_RES_REC_VERSION: {
        const qint32 version = reply.version();
        m_log.info(QString("handleWebSocketMessage,version:%1").arg(version));
        if (!m_startPending)
            return;
        if (!acceptsPluginVersion(version, config().recVersion)) {
            m_startPending = false;
            send(PLUG_IN_DOWNLOAD);
            send(REC_START_FAILED);
            return;
        }
        // Holds until the socket closes, so later starts on this connection skip the check.
        _versionMatched = true;
        return sendWebSocketCmd(WS_CMD_REC_GET_MIC);
    }
    case WS_RES_REC_GET_MIC_SUC: {
        ByteReader body = reply.from(8);
        const qint32 count = body.i32();
        QStringList names;
        for (qint32 i = 0; i < count; ++i)
            names << QString::fromUtf8(body.bytes(body.i32()));
        // Stored before the start command goes out, since chosenMicrophone picks from this list.
        _micArray = names;
        if (!std::exchange(m_startPending, false))
            return;
        return sendWebSocketCmd(WS_CMD_REC_START);
    }
    case WS_RES_REC_GET_MIC_FAIL:
        m_log.error("handleWebSocketMessage,WS_RES_REC_GET_MIC_FAIL");
        // The toggle shows a recording that will not come: the owner has to hear of it.
        if (std::exchange(m_startPending, false))
            send(REC_START_FAILED);
        return;
    default:
        m_log.error(QString("handleWebSocketMessage,unknown code:%1").arg(reply.code));
    }
}

QString RCLocalRecord::chosenMicrophone() const
{
    const QStringList platform = Util::removeMicDefault(MediaDevices::microphoneNames());
    const int index = mediaSettings().micIndex;
    if (index < 0 || index >= platform.size())
        return {};
    const QString chosen = platform.at(index);
    for (const QString& name : _micArray) {
        // The plug-in's name may be a shorter form of the platform's: "USB Mic" matches "USB Mic
        // (2)", and the first match wins.
        if (chosen.contains(name))
            return name;
    }
    m_log.error("chosenMicrophone, no plug-in microphone matches " + chosen);
    return {};
}

} // namespace mirvala
