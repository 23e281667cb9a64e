#include "protocol/link/RCTCPSocket.h"

#include <QNetworkProxy>

namespace mirvala {
namespace {

/// How long an address of the server's name may keep an attempt waiting while another address is left: races and
/// first attempts last five seconds.
constexpr Millis ADDRESS_PATIENCE = 2s;

} // namespace

RCTCPSocket::RCTCPSocket()
    : m_connectTimeout(0ms, Timer::Once, [this] {
          if (m_dialer.mayMoveOn()) {
              m_dialer.moveOn();
              return m_connectTimeout.restart();
          }
          m_dialer.stop();
          abort();
          reportLater(Failure::Io, "Connection timed out");
      })
{
    setProxy(QNetworkProxy::NoProxy);
    QObject::connect(this, &QTcpSocket::connected, this, [this] {
        m_connectTimeout.stop();
        setSocketOption(LowDelayOption, 1);
    });
    QObject::connect(this, &QTcpSocket::errorOccurred, this, [this](SocketError error) {
        if (error != SocketAccessError && m_dialer.takeError())
            return;
        const Failure failure = error == RemoteHostClosedError ? Failure::Closed
                                : error == SocketAccessError   ? Failure::Security
                                                               : Failure::Io;
        reportLater(failure, errorString());
    });
}

RCTCPSocket::Pointer RCTCPSocket::create()
{
    return Pointer(new RCTCPSocket);
}

void RCTCPSocket::Discard::operator()(RCTCPSocket* socket) const
{
    socket->disconnect();
    socket->m_dialer.stop();
    socket->m_connectTimeout.stop();
    socket->flush();
    socket->abort();
    socket->deleteLater();
}

void RCTCPSocket::connect(const QString& address, qint32 port, std::optional<Millis> timeout)
{
    // Each attempt would otherwise begin where the last one did, and an address that drops every packet would hold up
    // every attempt for good. A call made only just now, as when the first attempt's limit runs out together with the
    // owner's own timer, is left to go on.
    const bool onward = address == rcRemoteAddress && port == rcRemotePort && state() == ConnectingState;
    if (onward && m_dialer.calledJustNow())
        return;
    rcRemoteAddress = address;
    rcRemotePort = port;
    m_failed = false;
    m_connectTimeout.stop();
    if (port <= 0 || port > 0xFFFF) {
        m_dialer.stop();
        abort();
        reportLater(Failure::Io, "Invalid port");
        return;
    }
    if (timeout)
        m_connectTimeout.restart(*timeout);
    if (onward && m_dialer.mayMoveOn())
        return m_dialer.moveOn();
    abort();
    m_dialer.dial(address, quint16(port), ADDRESS_PATIENCE);
}

QString RCTCPSocket::handlerName(Failure failure)
{
    switch (failure) {
    case Failure::Security:
        return "securityErrorHandler";
    case Failure::Closed:
        return "closeHandler";
    default:
        return "ioErrorHandler";
    }
}

void RCTCPSocket::reportLater(Failure failure, const QString& description)
{
    m_connectTimeout.stop();
    if (!std::exchange(m_failed, true))
        callLater(this, 0ms, [this, failure, description] { emit failed(failure, description); });
}

} // namespace mirvala
