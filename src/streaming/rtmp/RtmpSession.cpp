/*
 * Runs the client side of one RTMP connection: it dials, sends connect at once, and numbers its
 * calls so that an answer finds its responder. Messages for a bound stream id go to that stream,
 * connection-level statuses to the status handler. A lost link, a refused connect and the timeout
 * all meet in end(), which drops the link before it reports. A handler may destroy the session, so
 * reporting comes last.
 */
#include "streaming/rtmp/RtmpSession.h"

#include "runtime/Numbers.h"

#include <QPointer>

namespace mirvala {
namespace {

constexpr quint16 DEFAULT_PORT = 1935;
constexpr int CONNECT_TIMEOUT_MS = 15000;

amf::Object connectProperties(const QUrl& address)
{
    // The query is part of the application's name: the path /live with the query a=1 gives the app
    // live?a=1.
    const QString query = address.hasQuery() ? '?' + address.query() : QString();
    return {
        {"app", address.path().mid(1) + query},
        {"flashVer", "LNX 11,2,202,0"},
        {"tcUrl", address.toString()},
        {"fpad", false},
        {"capabilities", 15},
        {"audioCodecs", 0x0df6},
        {"videoCodecs", 0x0094},
        {"videoFunction", 1},
        {"objectEncoding", 0},
    };
}

} // namespace

RtmpSession::RtmpSession(const QUrl& address, const amf::Array& arguments, Handlers handlers)
    : m_address(address), m_arguments(arguments), m_handlers(std::move(handlers)),
      m_link(RtmpLink::dial(address.host(), quint16(address.port(DEFAULT_PORT)), *this))
{
    call({.name = "connect", .arguments = arguments, .object = connectProperties(address)},
         [this](bool succeeded, const amf::Value& info) { connectAnswered(succeeded, info); });

    m_connectTimeout.setSingleShot(true);
    m_connectTimeout.callOnTimeout([this] { linkLost(QStringLiteral("the server does not answer")); });
    m_connectTimeout.start(CONNECT_TIMEOUT_MS);
}

RtmpSession* RtmpSession::openSibling(std::function<void()> onConnected)
{
    // Once this session's link is gone its end has been reported, so a sibling's failure must not
    // report it again.
    const auto onStatus = [this, onConnected = std::move(onConnected)](const NetStatus& status) {
        if (status.code == netstatus::CONNECT_SUCCESS)
            onConnected();
        else if (status.code.startsWith(u"NetConnection.Connect.") && m_link)
            linkLost(status.description);
    };
    auto* sibling = new RtmpSession(m_address, m_arguments, {onStatus, m_handlers.call});
    sibling->setParent(this);
    return sibling;
}

void RtmpSession::createStream(std::function<void(std::optional<quint32>)> responder)
{
    call({"createStream"}, [responder = std::move(responder)](bool succeeded, const amf::Value& result) {
        // Stream 0 carries the connection's own messages, so an id of 0 counts as a refusal.
        const quint32 id = toUint32(result.toNumber());
        responder(succeeded && id != 0 ? std::optional(id) : std::nullopt);
    });
}

void RtmpSession::deleteStream(quint32 streamId)
{
    // Unbound first: whatever the server still sends for this id is then dropped by the isBound()
    // checks.
    m_streams.erase(streamId);
    send(RtmpCommand{"closeStream"}.toMessage(streamId));
    send(RtmpCommand{"deleteStream", {streamId}}.toMessage());
}

void RtmpSession::send(const RtmpMessage& message)
{
    if (m_link)
        m_link->send(message);
}

void RtmpSession::commandReceived(const RtmpCommand& command, quint32 streamId)
{
    const bool isAnswer = command.name == u"_result" || command.name == u"_error";
    if (isAnswer && m_responders.contains(toInt32(command.transaction))) {
        // Taken out of the map before it runs, so a repeated answer finds no responder, and one
        // that destroys the session does not destroy itself while running.
        const auto waiting = m_responders.extract(toInt32(command.transaction));
        waiting.mapped()(command.name == u"_result", command.argument(0));
    } else if (command.name == u"onStatus" || command.name == u"_error") {
        // An _error that no call waits for is read as a status; a _result without a call is
        // dropped.
        const NetStatus status = NetStatus::fromAmf(command.argument(0));
        if (streamId == 0)
            report(status);
        else if (isBound(streamId))
            m_streams[streamId]->statusReceived(status);
    } else if (command.name == u"close") {
        linkLost(QStringLiteral("the server closed the connection"));
    } else if (!isAnswer) {
        answer(command);
    }
}

void RtmpSession::controlReceived(const RtmpUserControl& control)
{
    if (control.event == RtmpUserControl::StreamIsRecorded && isBound(control.subject))
        m_streams[control.subject]->foundRecorded();
}

void RtmpSession::mediaReceived(const RtmpMessage& message)
{
    if (isBound(message.streamId))
        m_streams[message.streamId]->messageReceived(message);
}

void RtmpSession::linkLost(const QString& reason)
{
    // Must be read before end() clears it: it tells a closed connection from one that was never
    // made.
    NetStatus status = m_connected ? NetStatus{netstatus::CONNECT_CLOSED} : NetStatus::error(netstatus::CONNECT_FAILED);
    status.description = status.details = reason;
    end(status);
}

void RtmpSession::call(RtmpCommand command, Responder responder)
{
    // Numbers start at 1, so connect gets 1, and 0 stays free for commands that want no answer.
    command.transaction = ++m_lastTransaction;
    m_responders[m_lastTransaction] = std::move(responder);
    send(command.toMessage());
}

void RtmpSession::connectAnswered(bool succeeded, const amf::Value& info)
{
    NetStatus status = NetStatus::fromAmf(info);
    if (succeeded && !status.isError()) {
        m_connected = true;
        m_connectTimeout.stop();
        report({netstatus::CONNECT_SUCCESS, "status", status.description});
        return;
    }

    // A _result whose info is an error also lands here. Codes other than these three are reported
    // as a rejection.
    status.level = "error";
    if (status.code != netstatus::CONNECT_INVALID_APP && status.code != netstatus::CONNECT_APP_SHUTDOWN &&
        status.code != netstatus::CONNECT_FAILED)
        status.code = netstatus::CONNECT_REJECTED;
    end(status);
}

void RtmpSession::answer(const RtmpCommand& command)
{
    // The handler may destroy the session, so a copy of it is called and no member is touched
    // afterwards unless the session still lives.
    const QPointer alive(this);
    const auto handler = m_handlers.call;
    const std::optional<amf::Value> result = handler({command.name, command.arguments});
    if (!alive || command.transaction == 0)
        return;

    const amf::Value failure = NetStatus::error(netstatus::CALL_FAILED, "No such method: " + command.name).toAmf();
    send(RtmpCommand{result ? "_result" : "_error", {result.value_or(failure)}, command.transaction}.toMessage());
}

void RtmpSession::report(const NetStatus& status)
{
    const auto handler = m_handlers.status; // It may destroy the session, and with it the original.
    handler(status);
}

void RtmpSession::end(const NetStatus& status)
{
    m_connected = false;
    m_connectTimeout.stop();
    // Saved while the link still exists. If end() runs again, heard() returns the saved count,
    // which is thus kept.
    m_heardOnLostLink = heard();
    m_link.reset();
    report(status);
}

} // namespace mirvala
