// One message stream on a session, from one play or publish to its end.
#pragma once

#include "streaming/rtmp/RtmpSession.h"

#include <QPointer>

namespace mirvala {

/// Some servers, nginx among them, carry one stream per connection and answer every request with the same id.
/// A channel that is given an id in use moves to a connection of its own, unnoticed by its owner.
class StreamChannel : public QObject {
public:
    /// `failureCode` is reported to `stream` if the server gives no id.
    StreamChannel(RtmpSession& session, RtmpSession::Stream& stream, const QString& failureCode);
    ~StreamChannel() override;

    // What is sent before the id has arrived waits for it, in order.
    void send(const RtmpMessage& message);
    void command(const QString& name, const amf::Array& arguments);
    void announceBufferTime(qint64 ms);

    /// The bytes that wait to be sent on the channel's connection.
    qint64 backlog() const { return m_session ? m_session->backlog() : 0; }

private:
    using Outgoing = std::function<RtmpMessage(quint32 streamId)>;

    void requestId();
    void idReceived(std::optional<quint32> id);
    void sendWithId(Outgoing outgoing);

    QPointer<RtmpSession> m_session;
    RtmpSession::Stream& m_stream;
    const QString m_failureCode;
    bool m_ownsSession = false;
    std::optional<quint32> m_id;
    std::vector<Outgoing> m_waiting;
};

} // namespace mirvala
