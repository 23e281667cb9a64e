// Keeps one RTMP connection up: retries a failed attempt, follows a redirect and reconnects after a close.
#pragma once

#include "foundation/Log.h"
#include "runtime/Clock.h"
#include "streaming/NetConnection.h"

namespace mirvala {

/// Any listener may close or destroy the connector.
class RCRTMPConnector : public QObject {
public:
    static constexpr int DEFAULT_ATTEMPTS = 3;
    static constexpr Millis REDIRECT_DELAY = 100ms;
    /// The least time between two reconnections, so that a server that accepts and closes causes no busy loop.
    static constexpr Millis RECONNECT_SPACING = 2s;

    /// Sets the handlers of the server's calls on each new connection.
    using ConnectionClient = std::function<void(NetConnection&)>;
    /// After every successful attempt. The connection dies when the connector replaces it: hold it in a QPointer.
    using SuccessListener = std::function<void(RCRTMPConnector&, NetConnection&)>;
    /// When the connector gives up. The status listener has just seen the reason.
    using FailureListener = std::function<void()>;
    /// With every status, before the connector acts on it.
    using StatusListener = std::function<void(const NetStatus&)>;

    RCRTMPConnector(const QString& url, ConnectionClient connectionClient, SuccessListener successListener,
                    FailureListener failureListener, StatusListener statusListener);

    /// Opens a new connection in place of the current one.
    void connect(const amf::Array& connectionArgs = {}, int attempts = DEFAULT_ATTEMPTS);
    /// Stops for good.
    void close();

    bool failed() const { return _failed; }
    /// True from a close by the server to the next success.
    bool closed() const { return _closed; }
    const amf::Array& connectionArgs() const { return _connectionArgs; }
    NetConnection* connection() const { return _connection.get(); }
    QString toString() const { return "Connector, [" + _url + "]"; }

private:
    void onStatus(NetStatus status);
    void followRedirect(const QString& address);
    void reconnectAfterClose();
    void retryOrFail();
    void fail();

    Log log{"RCRTMPConnector"};
    QString _url;
    ConnectionClient _connectionClient;
    std::unique_ptr<NetConnection> _connection;
    SuccessListener _successListener;
    FailureListener _failureListener;
    StatusListener _statusListener;
    bool _failed = false;
    bool _closed = false;
    amf::Array _connectionArgs;
    int _attempts = 0;

    QString _redirectAddress;
    Timer _redirectTimer;
    Millis _earliestReconnect{0};
    Timer _reconnectTimer;
};

} // namespace mirvala
