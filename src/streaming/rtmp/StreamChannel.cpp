/*
 * Obtains a stream id from the session and holds back outgoing messages until it has one. Each is
 * kept as a function of the id, so it can be built for whichever connection the channel ends up
 * on.
 */
#include "streaming/rtmp/StreamChannel.h"

namespace mirvala {

StreamChannel::StreamChannel(RtmpSession& session, RtmpSession::Stream& stream, const QString& failureCode)
    : m_session(&session), m_stream(stream), m_failureCode(failureCode)
{
    requestId();
}

StreamChannel::~StreamChannel()
{
    // The session may have gone first, which leaves the pointer null.
    if (m_session && m_id)
        m_session->deleteStream(*m_id);
    if (m_ownsSession)
        delete m_session;
}

void StreamChannel::send(const RtmpMessage& message)
{
    sendWithId([message](quint32 id) { return RtmpMessage{message.type, message.timestamp, message.payload, id}; });
}

void StreamChannel::command(const QString& name, const amf::Array& arguments)
{
    send(RtmpCommand{name, arguments}.toMessage());
}

void StreamChannel::announceBufferTime(qint64 ms)
{
    sendWithId([ms](quint32 id) {
        return RtmpUserControl{RtmpUserControl::BufferLength, id, quint32(ms)}.toMessage();
    });
}

void StreamChannel::requestId()
{
    m_session->createStream([self = QPointer(this), session = m_session.data()](std::optional<quint32> id) {
        // If the channel died before the answer, the unused id is given back, unless another
        // stream is bound to it.
        if (self)
            self->idReceived(id);
        else if (id && !session->isBound(*id))
            session->deleteStream(*id);
    });
}

void StreamChannel::idReceived(std::optional<quint32> id)
{
    if (!id) {
        m_waiting.clear();
        m_stream.statusReceived(NetStatus::error(m_failureCode, QStringLiteral("The server refused a stream.")));
    } else if (m_session->isBound(*id)) {
        // Waiting messages stay queued; the sibling's own id releases them.
        m_session = m_session->openSibling([this] { requestId(); });
        m_ownsSession = true;
    } else {
        // Set before the queue is emptied, or sendWithId() would queue each message again.
        m_id = id;
        m_session->bind(*id, m_stream);
        for (Outgoing& outgoing : std::exchange(m_waiting, {}))
            sendWithId(std::move(outgoing));
    }
}

void StreamChannel::sendWithId(Outgoing outgoing)
{
    if (!m_session)
        return;
    if (m_id)
        m_session->send(outgoing(*m_id));
    else
        m_waiting.push_back(std::move(outgoing));
}

} // namespace mirvala
