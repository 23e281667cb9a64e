// A connection to a media server, on which any number of streams are published and played.
#pragma once

#include "streaming/NetStatus.h"

#include <map>

namespace mirvala {

class RtmpSession;

/// Raises NET_STATUS and NET_ASYNC_ERROR. A listener may close, reopen or destroy the connection.
///
/// Every `open` ends in exactly one of Connect.Success, Connect.Failed, Connect.Rejected (perhaps with a `redirect`
/// for the owner to follow), Connect.InvalidApp and Connect.AppShutdown. Only a success is followed by Connect.Closed.
class NetConnection : public QObject, public Dispatcher {
public:
    using CallHandler = std::function<amf::Value(const amf::Array& arguments)>;

    explicit NetConnection(QObject* parent = nullptr);
    ~NetConnection() override;

    /// Closes first. The whole path of "rtmp://host:port/path" is the application; it may be empty.
    /// An "rtmfp://" address is carried over RTMP to the same host and port. Any other fails.
    void open(const QString& address, const amf::Array& arguments = {});

    /// Sends what was written, ends the streams and reports nothing more, not even Connect.Closed.
    void close();

    /// True from the report of success to the report of the end.
    bool connected() const { return m_connected; }
    QString address() const { return m_address; }
    /// While a link is open or opening, how many bytes the servers have sent on every link this connection has opened,
    /// a redirect's included; 0 once the link is lost or closed. An attempt that has not succeeded yet is under way,
    /// however slowly, while this grows.
    qint64 heardFromServer() const;

    /// The peer id of this end while connected, else empty. Playing from it goes through the server.
    QString nearId() const { return m_nearId; }

    /// There are no peer groups over RTMP: reports NetGroup.Connect.Failed, with the group specifier as details.
    void joinGroup(const QString& groupSpecifier);

    /// Lets the server call `name`; the result is its answer. Handlers outlast `close`.
    void setCallHandler(const QString& name, CallHandler handler);

private:
    friend class NetStream;

    void reportSoon(const NetStatus& status);
    void report(const NetStatus& status);
    std::optional<amf::Value> answer(const DataMessage& call);

    std::unique_ptr<RtmpSession> m_session;
    qint64 m_heardOnEarlierLinks = 0;
    std::map<QString, CallHandler> m_callHandlers;
    QString m_address;
    QString m_nearId;
    bool m_connected = false;
    int m_attempt = 0;
};

} // namespace mirvala
