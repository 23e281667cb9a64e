/*
 * Runs one RTMP session at a time and turns what it reports into events. Opening closes the old
 * session first; the new one calls back into report and answer, which bring the connection's state
 * up to date before they raise an event, since a listener may reopen or destroy the connection.
 * Failures found without a session are queued, and a count of attempts drops those that a close
 * has overtaken.
 */
#include "streaming/NetConnection.h"

#include "foundation/Log.h"
#include "runtime/Addresses.h"
#include "streaming/rtmp/RtmpSession.h"

#include <QUuid>

namespace mirvala {
namespace {

QUrl rtmpAddressFor(const QString& address)
{
    QUrl url(address);
    if (url.scheme() == u"rtmfp") {
        static bool explained = false;
        if (!std::exchange(explained, true))
            Log("NetConnection").info("RTMFP is carried over RTMP; all media goes through the server");
        url.setScheme(QStringLiteral("rtmp"));
    }
    return url;
}

QString newPeerId()
{
    // Two ids of 32 hex digits each make one of 64.
    return QUuid::createUuid().toString(QUuid::Id128) + QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace

NetConnection::NetConnection(QObject* parent) : QObject(parent) {}

// Defaulted here, where RtmpSession is a complete type, as the unique_ptr needs.
NetConnection::~NetConnection() = default;

void NetConnection::open(const QString& address, const amf::Array& arguments)
{
    close();
    m_address = address;

    const QUrl url = rtmpAddressFor(address);
    if (url.scheme() != u"rtmp" || !mayOpen(url, AddressUse::Stream)) {
        reportSoon(NetStatus::error(netstatus::CONNECT_FAILED, QStringLiteral("not the address of a media server")));
        return;
    }
    m_session = std::make_unique<RtmpSession>(url, arguments,
                                              RtmpSession::Handlers{
                                                  [this](const NetStatus& status) { report(status); },
                                                  [this](const DataMessage& call) { return answer(call); },
                                              });
}

void NetConnection::close()
{
    ++m_attempt;
    // Must come before the reset, which takes the session's own count with it.
    if (m_session)
        m_heardOnEarlierLinks += m_session->heard();
    m_session.reset();
    m_connected = false;
    m_nearId.clear();
}

qint64 NetConnection::heardFromServer() const
{
    // With 300 bytes from earlier links and 200 on this one it gives 500; the earlier sum is kept
    // while no link is up.
    return m_session && m_session->linked() ? m_heardOnEarlierLinks + m_session->heard() : 0;
}

void NetConnection::joinGroup(const QString& groupSpecifier)
{
    reportSoon({netstatus::GROUP_CONNECT_FAILED, "error", "peer groups need RTMFP", groupSpecifier});
}

void NetConnection::setCallHandler(const QString& name, CallHandler handler)
{
    // A second handler for the same name replaces the first.
    m_callHandlers[name] = std::move(handler);
}

void NetConnection::reportSoon(const NetStatus& status)
{
    // A status queued in attempt 1 is dropped if a close has made it 2 by the time the event loop
    // gets to it.
    const auto unlessClosed = [this, status, attempt = m_attempt] {
        if (attempt == m_attempt)
            send(NET_STATUS, status);
    };
    QMetaObject::invokeMethod(this, unlessClosed, Qt::QueuedConnection);
}

void NetConnection::report(const NetStatus& status)
{
    if (!m_session->isAlive()) {
        // Clears the connected state first, so a listener already sees the connection as closed.
        close();
    } else if (m_session->connected() && !m_connected) {
        m_connected = true;
        // Made once per successful link; later reports on it keep the same id.
        m_nearId = newPeerId();
    }
    send(NET_STATUS, status);
}

std::optional<amf::Value> NetConnection::answer(const DataMessage& call)
{
    const auto found = m_callHandlers.find(call.name);
    if (found == m_callHandlers.end()) {
        send(NET_ASYNC_ERROR, "The server called " + call.name + ", which has no handler");
        return std::nullopt;
    }
    const CallHandler handler = found->second; // It may destroy the connection.
    return handler(call.arguments);
}

} // namespace mirvala
