#include "runtime/Dialer.h"

#include <QHostInfo>

namespace mirvala {
namespace {

Dialer::NameLookup s_nameLookup;

/// A call that began this recently is not cut short for the next address.
constexpr Millis FRESH_CALL = 1s;

} // namespace

Dialer::Dialer(QAbstractSocket& socket, NotFound notFound)
    : m_socket(socket), m_notFound(std::move(notFound)), m_patienceTimer(0ms, Timer::Once, [this] {
          if (mayMoveOn() && m_socket.state() == QAbstractSocket::ConnectingState)
              moveOn();
      })
{
    connect(&socket, &QAbstractSocket::connected, this, [this] {
        m_patienceTimer.stop();
        m_addresses.clear();
    });
}

void Dialer::dial(const QString& host, quint16 port, std::optional<Millis> patience, QIODevice::OpenMode mode)
{
    stop();
    m_port = port;
    m_mode = mode;
    m_patience = patience;
    m_addresses.clear();
    // An IPv6 address may come as it stands in a web address, in the brackets that keep it apart from a port.
    const bool bracketed = host.startsWith('[') && host.endsWith(']');
    if (QHostAddress literal; literal.setAddress(bracketed ? host.sliced(1, host.size() - 2) : host))
        return call({literal});
    if (s_nameLookup) {
        if (const auto known = s_nameLookup(host))
            return call(*known);
    }
    m_lookup = QHostInfo::lookupHost(host, this, [this, attempt = m_attempt](const QHostInfo& found) {
        if (attempt != m_attempt)
            return;
        m_lookup = -1;
        if (found.error() != QHostInfo::NoError || found.addresses().isEmpty())
            return m_notFound(found.errorString());
        call(found.addresses());
    });
}

void Dialer::stop()
{
    ++m_attempt;
    m_patienceTimer.stop();
    if (m_lookup >= 0)
        QHostInfo::abortHostLookup(std::exchange(m_lookup, -1));
}

bool Dialer::mayMoveOn() const
{
    return m_called >= 0 && m_called + 1 < m_addresses.size();
}

void Dialer::moveOn()
{
    m_patienceTimer.stop();
    m_socket.abort();
    callNext();
}

bool Dialer::takeError()
{
    if (!mayMoveOn())
        return false;
    // The system emits the error before it has quite let go of the address.
    callLater(this, 0ms, [this, attempt = m_attempt, called = m_called] {
        if (attempt == m_attempt && called == m_called && m_socket.state() == QAbstractSocket::UnconnectedState)
            callNext();
    });
    return true;
}

bool Dialer::calledJustNow() const
{
    return m_called >= 0 && Clock::elapsed() - m_calledAt < FRESH_CALL;
}

void Dialer::setNameLookup(NameLookup lookup)
{
    s_nameLookup = std::move(lookup);
}

void Dialer::call(const QList<QHostAddress>& addresses)
{
    m_addresses = addresses;
    m_called = -1;
    callNext();
}

void Dialer::callNext()
{
    ++m_called;
    m_calledAt = Clock::elapsed();
    if (m_patience && mayMoveOn())
        m_patienceTimer.restart(*m_patience);
    m_socket.connectToHost(m_addresses.at(m_called), m_port, m_mode);
}

} // namespace mirvala
