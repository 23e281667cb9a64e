/*
 * Opens a connection and shows each status to the status listener before acting on its code. A
 * failure uses up an attempt, a redirect reopens the same connection object after a delay, and a
 * close leads to a spaced reconnection. connect() replaces the connection object each time. The
 * success listener doubles as the running flag: close() clears it, and connect() then refuses to
 * start.
 */
#include "connectors/media/RCRTMPConnector.h"

#include <QPointer>

namespace mirvala {

using namespace netstatus;

namespace {

/// Calls a copy, because the listener may clear the original by closing the connector.
template <class Listener, class... Arguments>
void tell(Listener listener, Arguments&... arguments)
{
    if (listener)
        listener(arguments...);
}

} // namespace

RCRTMPConnector::RCRTMPConnector(const QString& url, ConnectionClient connectionClient, SuccessListener successListener,
                                 FailureListener failureListener, StatusListener statusListener)
    : _url(url), _connectionClient(std::move(connectionClient)), _successListener(std::move(successListener)),
      _failureListener(std::move(failureListener)), _statusListener(std::move(statusListener)),
      _redirectTimer(REDIRECT_DELAY, Timer::Once, [this] { _connection->open(_redirectAddress); }),
      _reconnectTimer(RECONNECT_SPACING, Timer::Once, [this] { reconnectAfterClose(); })
{
    log.info(QString("created with connection client ") + (_connectionClient ? "present" : "null"));
}

void RCRTMPConnector::connect(const amf::Array& connectionArgs, int attempts)
{
    _connectionArgs = connectionArgs;
    _attempts = attempts;
    log.info(toString() + "::connect()");
    if (!_successListener) {
        log.error(toString() + ", this connector has been stopped, will not proceed with connect()");
        return;
    }

    // A reconnection still waiting would otherwise replace the connection made here.
    _reconnectTimer.stop();
    _connection = std::make_unique<NetConnection>();
    // The handlers are set before the open, so they are in place for the server's first call.
    tell(_connectionClient, *_connection);
    _connection->listen(NET_STATUS, this, &RCRTMPConnector::onStatus);
    _connection->open(_url, _connectionArgs);
}

void RCRTMPConnector::close()
{
    log.info("stop()");
    _redirectTimer.stop();
    _reconnectTimer.stop();
    _connection.reset();
    _successListener = nullptr;
    _failureListener = nullptr;
    _statusListener = nullptr;
}

// Taken by value, since the status listener may destroy the connection that raised it.
void RCRTMPConnector::onStatus(NetStatus status)
{
    // Watching the connection covers the connector as well: close(), connect() and destruction
    // each delete this object and so empty the pointer.
    const QPointer connection(_connection.get());
    tell(_statusListener, status);
    if (!connection)
        return; // The listener has closed, reconnected or destroyed the connector.
    log.info(status.code);

    if (status.code == CONNECT_SUCCESS) {
        _closed = false;
        tell(_successListener, *this, *connection);
    } else if (status.code == CONNECT_REJECTED && !status.redirect.isEmpty()) {
        // Tested before the plain rejection below, which is left with those that name no address.
        followRedirect(status.redirect);
    } else if (status.code == CONNECT_CLOSED) {
        _closed = true;
        reconnectAfterClose();
    } else if (status.code == CONNECT_FAILED) {
        retryOrFail();
    } else if (status.code == CONNECT_REJECTED || status.code == CONNECT_APP_SHUTDOWN ||
               status.code == CONNECT_INVALID_APP) {
        fail();
    }
}

void RCRTMPConnector::followRedirect(const QString& address)
{
    log.error("starting a timeout to connect to a redirected URL " + address);
    _redirectAddress = address;
    _redirectTimer.restart();
}

void RCRTMPConnector::reconnectAfterClose()
{
    const Millis now = Clock::elapsed();
    // After a reconnection at 10 s the next is due at 12 s, so a close at 10.5 s waits 1.5 s and
    // the timer then calls this method again.
    if (now < _earliestReconnect) {
        _reconnectTimer.restart(_earliestReconnect - now);
        return;
    }
    _earliestReconnect = now + RECONNECT_SPACING;
    // The default count applies, so each reconnection starts with fresh attempts.
    connect(_connectionArgs);
}

void RCRTMPConnector::retryOrFail()
{
    // With 3 attempts, the first two failures leave 2 and 1 and retry; the third leaves 0 and
    // gives up.
    log.info(QString("connection attempts left %1").arg(--_attempts));
    if (_attempts <= 0)
        return fail();
    log.info("retrying connection");
    connect(_connectionArgs, _attempts);
}

void RCRTMPConnector::fail()
{
    // Set before the call, because the listener may ask for it or destroy the connector.
    _failed = true;
    tell(_failureListener);
}

} // namespace mirvala
