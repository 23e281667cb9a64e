// A client's conversation with one application of an RTMP server: connecting, calls, and routing to streams.
#pragma once

#include "streaming/NetStatus.h"
#include "streaming/rtmp/RtmpLink.h"

#include <QTimer>
#include <QUrl>

namespace mirvala {

/// Any handler, responder or stream may destroy the session.
class RtmpSession : public QObject, private RtmpLink::Listener {
public:
    struct Handlers {
        std::function<void(const NetStatus&)> status;
        /// Answers a server's call; none if the name is unknown.
        std::function<std::optional<amf::Value>(const DataMessage&)> call;
    };

    class Stream {
    public:
        virtual void statusReceived(const NetStatus& status) = 0;
        virtual void messageReceived(const RtmpMessage& message) = 0;
        virtual void foundRecorded() = 0;

    protected:
        ~Stream() = default;
    };

    RtmpSession(const QUrl& address, const amf::Array& arguments, Handlers handlers);

    bool connected() const { return m_connected; }
    bool isAlive() const { return m_link != nullptr; }

    /// A second session with the same application. It ends with this one, and its failure ends this one.
    RtmpSession* openSibling(std::function<void()> onConnected);

    /// `responder` gets the new stream's id, or none if the server refuses.
    void createStream(std::function<void(std::optional<quint32> id)> responder);
    bool isBound(quint32 streamId) const { return m_streams.contains(streamId); }
    void bind(quint32 streamId, Stream& stream) { m_streams[streamId] = &stream; }
    void deleteStream(quint32 streamId);

    void send(const RtmpMessage& message);
    qint64 backlog() const { return m_link ? m_link->backlog() : 0; }
    /// How many bytes the server has sent on the link, a lost link's included.
    qint64 heard() const { return m_link ? m_link->heard() : m_heardOnLostLink; }
    /// Whether the link is open or opening, not lost.
    bool linked() const { return m_link != nullptr; }

private:
    using Responder = std::function<void(bool succeeded, const amf::Value& result)>;

    void commandReceived(const RtmpCommand& command, quint32 streamId) override;
    void controlReceived(const RtmpUserControl& control) override;
    void mediaReceived(const RtmpMessage& message) override;
    void linkLost(const QString& reason) override;

    void call(RtmpCommand command, Responder responder);
    void connectAnswered(bool succeeded, const amf::Value& info);
    void answer(const RtmpCommand& command);
    void report(const NetStatus& status);
    void end(const NetStatus& status);

    const QUrl m_address;
    const amf::Array m_arguments;
    const Handlers m_handlers;
    RtmpLink::Owned m_link;
    QTimer m_connectTimeout;
    bool m_connected = false;
    qint64 m_heardOnLostLink = 0;
    int m_lastTransaction = 0;
    std::map<int, Responder> m_responders;
    std::map<quint32, Stream*> m_streams;
};

} // namespace mirvala
