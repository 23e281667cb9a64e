#include "protocol/link/RCTCPSocket.h"

#include <QHostInfo>
#include <QNetworkProxy>

namespace mirvala {
namespace {

RCTCPSocket::NameLookup s_nameLookup;

constexpr Millis FRESH_CALL = 1s;

} // namespace

RCTCPSocket::RCTCPSocket()
    : m_connectTimeout(0ms, Timer::Once, [this] {
          if (mayCallNext())
              return callNext();
          stopAttempt();
          abort();
          reportLater(Failure::Io, "Connection timed out");
      })
{
    setProxy(QNetworkProxy::NoProxy);
    QObject::connect(this, &QTcpSocket::connected, this, [this] {
        m_connectTimeout.stop();
        m_wasConnected = true;
        setSocketOption(LowDelayOption, 1);
    });
    QObject::connect(this, &QTcpSocket::errorOccurred, this, [this](SocketError error) {
        if (mayCallNext() && error != SocketAccessError) {
            // Out of the socket's own signal, which the system emits before it has quite let go of the address.
            callLater(this, 0ms, [this, attempt = m_attempt, called = m_called] {
                if (attempt == m_attempt && called == m_called && state() == UnconnectedState)
                    callNext();
            });
            return;
        }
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
    socket->stopAttempt();
    socket->flush();
    socket->abort();
    socket->deleteLater();
}

void RCTCPSocket::connect(const QString& address, qint32 port, std::optional<Millis> timeout)
{
    // A new attempt would otherwise begin where the last one did, and an address that drops every packet would hold
    // up every attempt for good, however well the next address of the name answers. A call made only just now, as
    // when the first attempt's time limit runs out together with the owner's own timer, is left to go on.
    const bool onward = address == rcRemoteAddress && port == rcRemotePort && state() == ConnectingState;
    if (onward && Clock::elapsed() - m_calledAt < FRESH_CALL)
        return;
    rcRemoteAddress = address;
    rcRemotePort = port;
    const bool next = onward && mayCallNext();
    stopAttempt();
    abort();
    m_failed = false;
    m_wasConnected = false;
    m_timeout = timeout;

    if (port <= 0 || port > 0xFFFF) {
        reportLater(Failure::Io, "Invalid port");
        return;
    }
    if (timeout)
        m_connectTimeout.restart(*timeout);
    if (next)
        return callNext();

    if (QHostAddress literal; literal.setAddress(address))
        return callAddresses({literal});
    if (s_nameLookup) {
        if (const auto known = s_nameLookup(address))
            return callAddresses(*known);
    }
    m_lookup = QHostInfo::lookupHost(address, this, [this, attempt = m_attempt](const QHostInfo& found) {
        if (attempt != m_attempt)
            return;
        m_lookup = -1;
        if (found.error() != QHostInfo::NoError || found.addresses().isEmpty())
            return reportLater(Failure::Io, found.errorString());
        callAddresses(found.addresses());
    });
}

void RCTCPSocket::stopAttempt()
{
    ++m_attempt;
    m_connectTimeout.stop();
    if (m_lookup >= 0)
        QHostInfo::abortHostLookup(std::exchange(m_lookup, -1));
}

void RCTCPSocket::callAddresses(const QList<QHostAddress>& addresses)
{
    m_addresses = addresses;
    m_called = -1;
    callNext();
}

void RCTCPSocket::callNext()
{
    abort();
    ++m_called;
    m_calledAt = Clock::elapsed();
    if (m_timeout && m_called > 0)
        m_connectTimeout.restart(*m_timeout);
    connectToHost(m_addresses.at(m_called), quint16(rcRemotePort));
}

void RCTCPSocket::setNameLookup(NameLookup lookup)
{
    s_nameLookup = std::move(lookup);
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
