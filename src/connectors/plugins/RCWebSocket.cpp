#include "connectors/plugins/RCWebSocket.h"

#include "foundation/Config.h"
#include "foundation/DateUtil.h"
#include "runtime/Addresses.h"
#include "runtime/Numbers.h"
#include "runtime/Texts.h"

namespace mirvala {
namespace {

constexpr Millis PROGRESS_PERIOD = 1s;

/// The length field counts the characters of the position's text, not the four bytes that follow. Plug-ins expect it.
QByteArray positionBody(double seconds)
{
    return ByteWriter().i32(qint32(toText(seconds).size())).i32(toInt32(seconds)).data();
}

} // namespace

RCWebSocket::RCWebSocket(qint32 tabId)
    : PluginChannel(PluginSocket::loopback(settings().mediaPluginPort), "RCWebSocket"), _tabId(tabId),
      _streamName(QString("%1_%2_mov").arg(textOrNull(config().confID), QString::number(tabId))),
      _rtmpURL(
          QString("rtmp://%1:%2/qzMedia/%3")
              .arg(hostInAddress(config().recordServerAddr), QString::number(config().recordServerPort), _streamName)),
      _playback(_streamName, log, [this] { onStreamStarted(); }),
      _timerForPlayProcess(PROGRESS_PERIOD, Timer::Repeating, [this] { showPosition(_playback.time() + _postion); })
{
    log.info("RCWebSocket," + _rtmpURL);
}

void RCWebSocket::webSocketConnect()
{
    log.info("webSocketConnect," + _rtmpURL);
    openSocket();
}

void RCWebSocket::netConnection(const QString& url, double width, double height)
{
    log.info(QString("netConnection,url:%1,videoWidth:%2,videoHeight:%3").arg(url, toText(width), toText(height)));
    _rtmpURL = url;
    _videoSize = {width, height};
    _playback.open(url);
}

void RCWebSocket::pause()
{
    log.info("pause");
    _playback.pause();
}

void RCWebSocket::resume()
{
    log.info("resume");
    if (_playback.hasStream() && !_playback.resume())
        reconnect();
}

void RCWebSocket::prepareForQuit()
{
    log.info(QString("prepareForQuit，tabId：%1").arg(_tabId));
    _released = true;
    _timerForPlayProcess.stop();
    _playback.close();
    closeSocket();
}

// The sharer's controls

QString RCWebSocket::formatTime(double seconds)
{
    return DateUtil::minutesAndSeconds(seconds);
}

void RCWebSocket::togglePlay()
{
    if (_released)
        return;
    _playing = !_playing;
    emit controlsChanged();
    if (_playing)
        return sendCmd(WS_CMD_MOV_RESUME);

    _pausePostion = _sliderValue;
    _playback.pause();
    _timerForPlayProcess.stop();
    _pauseUnanswered = webSocket().connected();
    _resumedSincePause = false;
    sendCmd(WS_CMD_MOV_PAUSE);
    send(MEDIA_PAUSE);
}

void RCWebSocket::leaveDisplay()
{
    if (_playing)
        togglePlay();
}

void RCWebSocket::moveSlider(double seconds)
{
    if (_released || !_videoTime)
        return;
    log.info("onPlayProcessChanged," + toText(seconds));
    _timerForPlayProcess.stop();

    if (seconds >= *_videoTime) {
        _sliderValue = *_videoTime;
        emit controlsChanged();
        return;
    }
    showPosition(seconds);
    if (_playing)
        seek(_sliderValue);
    else
        _pausePostion = _sliderValue;
}

void RCWebSocket::seek(double seconds)
{
    if (std::exchange(_isSeeking, true))
        return;
    _seekPostion = seconds;
    _timerForPlayProcess.stop();
    log.info("seek,seekTime:" + toText(seconds));
    sendCmd(WS_CMD_MOV_SEEK);
}

void RCWebSocket::showPosition(double seconds)
{
    _sliderValue = std::clamp<double>(seconds, 0, duration());
    _timeLabel = formatTime(_sliderValue) + '/' + formatTime(duration());
    emit controlsChanged();
}

void RCWebSocket::sendCmd(PluginCommand command)
{
    log.info("sendCmd");
    if (command == WS_CMD_MOV_PAUSE || command == WS_CMD_MOV_SEEK)
        sendFrame(command, positionBody(command == WS_CMD_MOV_PAUSE ? _pausePostion : _seekPostion));
    else
        sendFrame(command, PluginSocket::textBody(_rtmpURL));
}

// The plug-in's replies

void RCWebSocket::onOpen()
{
    _isSeeking = false; // A seek made while the socket was down was dropped and gets no answer.
    sendCmd(WS_CMD_MOV_VERSION);
}

void RCWebSocket::onReply(const PluginReply& reply)
{
    const int code = reply.code;
    if (code == WS_RES_MOV_START_SUC || code == WS_RES_MOV_STOP_SUC || code == WS_RES_MOV_PLAY_FINISH ||
        (code >= WS_RES_MOV_PAUSE_SUC && code <= WS_RES_MOV_PROPERTY))
        log.info(QString("handleWebSocketMessage,cmd:%1,%2").arg(code).arg(pluginReplyName(code)));

    switch (code) {
    case WS_RES_MOV_VERSION:
        return onVersion(reply.version());
    case WS_RES_MOV_SELECT_FILE_CANCEL:
        send(UPLOAD_CANCELED);
        return;
    case WS_RES_MOV_START_SUC:
        return onStarted();
    case WS_RES_MOV_START_FAIL:
        return onStartFailed();
    case WS_RES_MOV_PROPERTY:
        return onProperties(reply);
    case WS_RES_MOV_PAUSE_SUC:
        _pauseUnanswered = false;
        if (_playing)
            sendCmd(WS_CMD_MOV_RESUME);
        return;
    case WS_RES_MOV_RESUME_SUC:
        return onResumed();
    case WS_RES_MOV_SEEK_SUC:
        return onSought();
    case WS_RES_MOV_SEEK_FAIL:
        // The film plays on where it was. A slider left at the refused place would stand still, and the next pause
        // would take the class there.
        _isSeeking = false;
        if (_playing)
            _timerForPlayProcess.start();
        return;
    case WS_RES_MOV_STOP_SUC:
        send(MEDIASHARING_STOPPED);
        return;
    case WS_RES_MOV_RESUME_FAIL:
        // The film stands, for the sharer as for the class. Play pressed during a pause sends a second resume when
        // the pause is done: a refusal while pausing, or of a resume that found the film playing, changes nothing.
        if (!_pauseUnanswered && !_resumedSincePause && std::exchange(_playing, false))
            emit controlsChanged();
        return;
    case WS_RES_MOV_PAUSE_FAIL:
        _pauseUnanswered = false;
        return;
    case WS_RES_MOV_PLAY_FINISH:
        return;
    default:
        logUnexpected(reply);
    }
}

void RCWebSocket::onVersion(qint32 version)
{
    if (acceptsPluginVersion(version, config().movVersion))
        sendCmd(WS_CMD_MOV_START);
    else
        send(PLUG_IN_DOWNLOAD);
}

void RCWebSocket::onStarted()
{
    const bool first = std::exchange(_init, false);
    emit controlsChanged();
    if (!raiseAndGoOn([this] { send(MEDIASHARING_STARTED); }))
        return;
    if (first) {
        if (raiseAndGoOn([this] { send(UPLOAD_SELECTING); }))
            send(UPLOAD_RESPONSE, QString(_rtmpURL));
        return;
    }
    // A plug-in that came back streams its file anew, as after a seek. The old connection's clock would go on counting
    // from the first stream, and the slider, and with it the next pause, would be ahead of the picture. A paused
    // sharer gets the new stream when playing on, through the seek to where the pause was.
    if (_playing)
        reconnect();
}

void RCWebSocket::onStartFailed()
{
    if (raiseAndGoOn([this] { send(ALERT, localized("DocSharingNotSupported")); }))
        send(UPLOAD_CANCELED);
}

void RCWebSocket::onProperties(const PluginReply& reply)
{
    // The name comes last, so reading it first leaves everything unchanged when the reply is cut short.
    _fileName = QString::fromUtf8(reply.from(40).bytes(reply.from(32).i32()));
    _videoSize = QSizeF(reply.from(8).i32(), reply.from(12).i32());
    _videoTime = std::max(reply.from(20).i32(), 0);
    _postion = reply.from(24).i32();
    if (_timeLabel.isEmpty())
        _timeLabel = "0:00/" + formatTime(duration());
    emit controlsChanged();
}

void RCWebSocket::onResumed()
{
    _resumedSincePause = true;
    _timerForPlayProcess.start();
    if (!_playback.resume())
        reconnect();
    if (raiseAndGoOn([this] { send(MEDIA_RESUME); }) && _pausePostion == _sliderValue)
        seek(_pausePostion);
}

void RCWebSocket::onSought()
{
    _isSeeking = false;
    if (_seekPostion != _sliderValue)
        seek(_sliderValue);
    else if (raiseAndGoOn([this] { send(MEDIA_SEEK); }))
        reconnect();
}

void RCWebSocket::onStreamStarted()
{
    _timerForPlayProcess.start();
    send(VIDEO_CREATED);
}

bool RCWebSocket::raiseAndGoOn(const std::function<void()>& raise)
{
    const QPointer self(this);
    raise();
    return self && !_released;
}

} // namespace mirvala
