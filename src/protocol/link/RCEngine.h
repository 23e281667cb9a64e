// The TCP link to the conference server: handshake, frames, keep-alive and reconnection.
#pragma once

#include "foundation/Log.h"
#include "protocol/link/Framing.h"
#include "protocol/link/RCEventType.h"
#include "protocol/link/RCTCPSocket.h"

namespace mirvala {

enum RCShakeStatus_E { SS_SHAKING = 0, SS_SHAKEN = 1 };

/// Raises the events of RCEventType_E, and RCApeEvent::E_NET_HANDLE_DATA with each payload. A listener may do
/// anything to the engine, even destroy it. An exception from a payload's listener counts as a read error.
class RCEngine : public QObject, public Dispatcher {
public:
    static constexpr Millis KEEP_ALIVE_PERIOD = 8s;
    /// The longest silence of a living server.
    static constexpr Millis CONNECT_TIMEOUT = 60s;

    RCEngine();

    void connect(const QString& address, qint32 port);
    /// The owner's answer to SHAKE_HANDS.
    void shakeHands(qint32 nodeId, qint32 conferenceId);
    /// Drops the payload without a word while no TCP connection is open.
    void send(const QByteArray& payload);
    /// Drops the connection. The next attempt starts a reconnection period later.
    void reCreSocket();
    /// Stops for good.
    void Disconnect();

    /// Whether the handshake has been acknowledged on a connection that is still open.
    bool IsConnected() const { return isOpen() && _shakeHandsStatus == SS_SHAKEN; }

private:
    bool isOpen() const { return _socket && _socket->isConnected(); }
    void createSocket();
    void dropSocket();
    void write(const QByteArray& bytes);
    bool raiseAndKeptSocket(const std::function<void()>& raise);
    void failAndReconnect(Topic<> event);

    void connectHandler();
    void failureHandler(RCTCPSocket::Failure failure, const QString& description);
    void sockDataHandler();
    bool onShakeHands();
    void deliverFrames();
    void onReconnectTimer();
    void onKeepAliveTimeout();
    void onKeepAliveTimeoutControl();

    Log log{"RCEngine"};
    QString _addr;
    qint32 _port = 0;
    RCTCPSocket::Pointer _socket;
    RCShakeStatus_E _shakeHandsStatus = SS_SHAKING;
    FrameReader _reader;
    Millis _lastActiveTime{0};    ///< The last sign of life, on a clock that runs on while the computer sleeps.
    Millis _lastKeepAliveTick{0}; ///< Or when the keep-alives began, on the clock of the time awake.
    int _timeOutTime = 0;         ///< Keep-alive misses. A good connection in between does not clear them.
    bool _stopped = false;
    Timer _reconnectTimer;
    Timer _keepAliveTimer;
};

} // namespace mirvala
