/*
 * Serves one RTMP connection. Until a connect command is admitted, other commands are ignored;
 * after that the client can create streams, and commands, buffer lengths and media go to the
 * stream with the matching id. Calls in the other direction wait in m_responders until the client
 * answers with their transaction number.
 */
#include "devserver/media/MediaClient.h"

#include "devserver/media/ServedStream.h"
#include "runtime/Numbers.h"

namespace mirvala {
namespace {

constexpr size_t MAX_STREAMS = 256;

} // namespace

MediaClient::MediaClient(MediaServer& server, QTcpSocket* socket)
    : m_server(server), m_link(RtmpLink::accept(socket, *this))
{
}

MediaClient::~MediaClient()
{
    cutLink();
}

void MediaClient::send(const RtmpMessage& message)
{
    if (m_link)
        m_link->send(message);
}

void MediaClient::call(const DataMessage& call, const Responder& responder)
{
    // A call before admission is dropped, and its responder never runs.
    if (!m_admitted)
        return;
    RtmpCommand command{call.name, call.arguments};
    if (responder) {
        command.transaction = ++m_lastTransaction;
        m_responders[m_lastTransaction] = responder;
    }
    send(command.toMessage());
}

void MediaClient::commandReceived(const RtmpCommand& command, quint32 streamId)
{
    if (!m_admitted) {
        if (command.name == u"connect")
            admit(command);
    } else if (command.name == u"createStream") {
        createStream(command);
    } else if (command.name == u"deleteStream") {
        m_streams.erase(toUint32(command.argument(0).toNumber()));
    } else if (command.name == u"_result" || command.name == u"_error") {
        // The responder is taken out before it runs, so a repeated answer finds nothing and the
        // responder may itself make calls. An "_error" reaches it as an empty optional.
        if (const auto waiting = m_responders.extract(toInt32(command.transaction)))
            waiting.mapped()(command.name == u"_result" ? std::optional(command.argument(0)) : std::nullopt);
    } else if (m_streams.contains(streamId)) {
        m_streams[streamId]->obey(command);
    }
}

void MediaClient::controlReceived(const RtmpUserControl& control)
{
    if (control.event == RtmpUserControl::BufferLength && m_streams.contains(control.subject))
        m_streams[control.subject]->setClientBuffer(control.bufferMs);
}

void MediaClient::mediaReceived(const RtmpMessage& message)
{
    // Needs no check for admission, as streams are created only after it. Media for an unknown
    // stream is dropped.
    if (m_streams.contains(message.streamId))
        m_streams[message.streamId]->receive(message);
}

void MediaClient::admit(const RtmpCommand& command)
{
    // Noted before the decision, so refused attempts are recorded too.
    m_server.noteConnect({command.object["app"].toString(), command.arguments});
    const MediaServer::Admission admission = m_server.m_admission;
    m_admitted = !admission.refusal;

    const NetStatus status = admission.refusal.value_or(NetStatus{netstatus::CONNECT_SUCCESS, "status", "Welcome."});
    send(
        RtmpCommand{m_admitted ? "_result" : "_error", amf::Array(1, status.toAmf()), command.transaction}.toMessage());
    // Comes last, after the answer was sent, and nothing of this object is used afterwards. An
    // admitted client is dropped too when the admission says that it closes.
    if (!m_admitted || admission.closes)
        m_server.drop(this);
}

void MediaClient::createStream(const RtmpCommand& command)
{
    // Counts the streams that are open now, so deleteStream makes room again. Ids keep counting up
    // and do not return to those of deleted streams.
    if (m_streams.size() >= MAX_STREAMS) {
        send(RtmpCommand{"_error", {}, command.transaction}.toMessage());
        return;
    }
    const quint32 id = ++m_lastStreamId;
    m_streams[id] = std::make_unique<ServedStream>(m_server, *this, id);
    send(RtmpCommand{"_result", {id}, command.transaction}.toMessage());
}

} // namespace mirvala
