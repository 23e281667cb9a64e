/*
 * Keeps one link to the server alive: it connects, shakes hands, delivers frames as events and
 * replaces the socket after a failure. A connected socket raises SHAKE_HANDS, a listener answers
 * with shakeHands(), and the server's acknowledgement raises CONNECT_SUCCESS, after which frames
 * flow. One timer retries connecting, the other sends keep-alives and watches for silence.
 * Listeners may change or delete the engine during an event, so the code checks its state
 * afterwards.
 */
#include "protocol/link/RCEngine.h"

#include "foundation/Config.h"
#include "protocol/RCApeEvent.h"
#include "runtime/Sleep.h"

#include <QPointer>

namespace mirvala {

using namespace RCEventType_E;

namespace {

constexpr Millis FIRST_ATTEMPT_TIMEOUT = 5s;
// The first miss reconnects to the same address, the second raises RESELECT_MCU.
constexpr int MISSES_BEFORE_RESELECTION = 2;
constexpr qsizetype USUAL_MAX_FRAME_LENGTH = 65535;
constexpr qint64 REMARKABLE_BACKLOG = 100'000;

} // namespace

RCEngine::RCEngine()
    : _reconnectTimer(Millis(config().connectTimeout), Timer::Repeating, [this] { onReconnectTimer(); }),
      _keepAliveTimer(KEEP_ALIVE_PERIOD, Timer::Repeating, [this] { onKeepAliveTimeout(); })
{
}

void RCEngine::connect(const QString& address, qint32 port)
{
    if (_stopped)
        return;
    _addr = address;
    _port = port;

    createSocket();
    QObject::connect(_socket.get(), &QTcpSocket::bytesWritten, this, [this] {
        if (_socket->bytesToWrite() > REMARKABLE_BACKLOG)
            log.info(QString("outputProgressHandler bytesPending:%1").arg(_socket->bytesToWrite()));
    });
    _socket->connect(address, port, FIRST_ATTEMPT_TIMEOUT);
    log.info(QString("connect connectting mcu %1:%2").arg(address).arg(port));
    // Started last, because createSocket() stops this timer through dropSocket().
    _reconnectTimer.start();
}

void RCEngine::shakeHands(qint32 nodeId, qint32 conferenceId)
{
    log.info("shakeHands");
    _shakeHandsStatus = SS_SHAKING;
    write(encodeHandshake({._net_cmd = NCT_SYN, ._session_id1 = nodeId, ._session_id2 = conferenceId}));
}

void RCEngine::send(const QByteArray& payload)
{
    write(encodeFrame(payload));
}

// Only prepares a socket; onReconnectTimer() connects it one timer period later, which keeps a
// refusing server from being tried in a tight loop.
void RCEngine::reCreSocket()
{
    if (_stopped)
        return;
    log.info("reCreateSocket");
    createSocket();
    _reconnectTimer.start();
}

void RCEngine::Disconnect()
{
    log.info("Disconnect");
    // Set before the event, so a listener that calls connect() or reCreSocket() in response starts
    // nothing.
    _stopped = true;
    // Remembered because dropSocket() clears the pointer; a second call then raises no second
    // CONNECT_DOWN.
    const bool hadSocket = _socket != nullptr;
    dropSocket();
    if (hadSocket)
        Dispatcher::send(CONNECT_DOWN);
}

void RCEngine::createSocket()
{
    dropSocket();
    _socket = RCTCPSocket::create();
    QObject::connect(_socket.get(), &QTcpSocket::connected, this, &RCEngine::connectHandler);
    QObject::connect(_socket.get(), &QTcpSocket::readyRead, this, &RCEngine::sockDataHandler);
    QObject::connect(_socket.get(), &RCTCPSocket::failed, this, &RCEngine::failureHandler);
}

void RCEngine::dropSocket()
{
    _reconnectTimer.stop();
    _keepAliveTimer.stop();
    _socket.reset();
    // Half a frame from the old link must not be joined to the first bytes of the new one.
    _reader.clear();
    _shakeHandsStatus = SS_SHAKING;
}

void RCEngine::write(const QByteArray& bytes)
{
    // Bytes written while the link is down are dropped, not queued, and the caller is not told.
    if (!isOpen())
        return;
    _socket->write(bytes);
    _socket->flush();
}

// Listeners log out, move to another server or drop the socket. What was going on must then end.
bool RCEngine::raiseAndKeptSocket(const std::function<void()>& raise)
{
    const QPointer self(this);
    const RCTCPSocket* socket = _socket.get();
    raise();
    // The guard is tested first, since _socket may not be read once a listener has deleted the
    // engine.
    return self && _socket.get() == socket;
}

void RCEngine::failAndReconnect(Topic<> event)
{
    _shakeHandsStatus = SS_SHAKING;
    // Reconnects only if no listener has already replaced or dropped the socket, which would
    // otherwise be undone here.
    if (raiseAndKeptSocket([&] { Dispatcher::send(event); }))
        reCreSocket();
}

void RCEngine::connectHandler()
{
    log.info(QString("connectHandler:%1:%2").arg(_addr).arg(_port));
    _keepAliveTimer.start();
    _lastActiveTime = Sleep::sinceStart();
    // The first keep-alive tick measures its hold-up from here, not from a tick of an earlier
    // link.
    _lastKeepAliveTick = Clock::elapsed();
    Dispatcher::send(SHAKE_HANDS);
}

void RCEngine::failureHandler(RCTCPSocket::Failure failure, const QString& description)
{
    log.error(QString("%1: %2").arg(RCTCPSocket::handlerName(failure), description));
    switch (failure) {
    case RCTCPSocket::Failure::Security:
        return failAndReconnect(SECURITY_ERROR);
    case RCTCPSocket::Failure::Io:
        return failAndReconnect(IO_ERROR);
    case RCTCPSocket::Failure::Closed:
        return failAndReconnect(CLOSE_ERROR);
    }
}

void RCEngine::sockDataHandler()
{
    _lastActiveTime = Sleep::sinceStart();
    _reader.append(_socket->readAll());

    const QPointer self(this);
    try {
        // Frames that arrive glued behind the handshake answer are delivered in the same call.
        if (_shakeHandsStatus == SS_SHAKEN || onShakeHands())
            deliverFrames();
    } catch (const std::exception& error) {
        // Also reached when a listener throws, possibly after deleting the engine, so the guard
        // comes before any member.
        if (!self || _stopped)
            return;
        log.error(QString("sockDataHandler,error:") + error.what());
        // Done before the event, so that a listener's own connect() or Disconnect() has the last
        // word.
        reCreSocket();
        Dispatcher::send(READ_DATA_ERROR);
    }
}

// Gives whether frames may follow.
bool RCEngine::onShakeHands()
{
    log.info("sockDataHandler received shaking package.");
    const auto answer = _reader.takeHandshake();
    if (!answer)
        return false;
    if (answer->_net_cmd != NCT_ACK) {
        log.error(QString("onShakeHands, unexpected command %1").arg(answer->_net_cmd));
        _reader.clear();
        return false;
    }
    // Set before the event, so data handled while listeners run is read as frames and not as
    // another handshake.
    _shakeHandsStatus = SS_SHAKEN;
    return raiseAndKeptSocket([&] { Dispatcher::send(CONNECT_SUCCESS); });
}

void RCEngine::deliverFrames()
{
    while (const auto payload = _reader.takeFrame()) {
        if (payload->isEmpty())
            continue;
        if (payload->size() > USUAL_MAX_FRAME_LENGTH)
            log.error("sockDataHandler " + QString::fromLatin1(describeOddLength(payload->size())));
        if (!raiseAndKeptSocket([&] { Dispatcher::send(RCApeEvent::E_NET_HANDLE_DATA, *payload); }))
            return;
    }
}

void RCEngine::onReconnectTimer()
{
    // Leaves an open socket alone, and a failed one to failureHandler(), which puts a new one in
    // its place.
    if (!_socket || isOpen() || _socket->hasFailed())
        return;
    log.info(QString("onReconnectTimer connect to server %1:%2").arg(_addr).arg(_port));
    _socket->connect(_addr, _port);
    Dispatcher::send(RECONNECT);
}

// The server speaks at least as often as it is sent keep-alives. While this program was held up (a busy or swapping
// computer) it sent none and read nothing, so the time it lost is no silence of the server's: counted, a hold-up of a
// minute would drop a link that is fine and join the class again as somebody new. A sleep is no hold-up: the clock of
// the time awake stands still through it, and the silence is measured on one that does not.
void RCEngine::onKeepAliveTimeout()
{
    const Millis awake = Clock::elapsed();
    // The exchange stores this tick and yields the previous one. If the period were 10 s and the
    // ticks 60 s apart, the hold-up would be 50 s, and the last activity moves 50 s later, though
    // never past now.
    const Millis heldUp = awake - std::exchange(_lastKeepAliveTick, awake) - KEEP_ALIVE_PERIOD;
    const Millis now = Sleep::sinceStart();
    if (heldUp > 0ms)
        _lastActiveTime = std::min(now, _lastActiveTime + heldUp);

    if (!IsConnected()) {
        log.error(QString("onKeepAliveTimeout socket is disconnectted. Times：%1").arg(++_timeOutTime));
        onKeepAliveTimeoutControl();
        return;
    }

    // An empty payload makes the keep-alive frame, which the receiving loop in deliverFrames()
    // likewise skips.
    send({});
    if (now - _lastActiveTime > CONNECT_TIMEOUT) {
        log.error(QString("onKeepAliveTimeout connect timeout. Times：%1").arg(++_timeOutTime));
        onKeepAliveTimeoutControl();
    }
}

void RCEngine::onKeepAliveTimeoutControl()
{
    log.error(QString("onKeepAliveTimeoutControl. Times：%1").arg(_timeOutTime));
    if (_timeOutTime < MISSES_BEFORE_RESELECTION) {
        failAndReconnect(KEEP_ALIVE_TIMEOUT_ERROR);
        return;
    }
    _timeOutTime = 0;
    // Both timers are now stopped and the socket is gone, so nothing reconnects until connect() is
    // called again.
    dropSocket();
    Dispatcher::send(RESELECT_MCU);
}

} // namespace mirvala
