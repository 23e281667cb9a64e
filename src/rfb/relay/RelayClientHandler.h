// On the sharer's computer: joins the local RFB server to a stream that it publishes on the media server.
#pragma once

#include "rfb/relay/ISocket.h"
#include "streaming/NetStream.h"

#include <QTcpSocket>

namespace mirvala {

/// A listener may close it, but deletes it only later.
class RelayClientHandler : public QObject, public Dispatcher {
public:
    static constexpr Topic<QString> TUNNEL_CLIENT_ERROR{"tunnelClientError"};
    static constexpr Topic<> TUNNEL_CLIENT_CLOSE{"tunnelClientClose"};
    static constexpr Topic<> PUBLISH_STARTED{"publishStarted"};
    /// What the server wrote before the publish started. These bytes never enter the stream.
    static constexpr Topic<QByteArray> DIRECT_DATA{"directData"};

    RelayClientHandler(const QString& host, int port, NetConnection& connection, const QString& streamName,
                       QObject* parent);
    ~RelayClientHandler() override;

    /// Writes to the local server.
    void onData(const QByteArray& bytes);
    /// Does nothing unless published.
    void sendKeyFrame(const KeyFrame& frame);
    void close();

    bool isPublished() const { return _published; }
    /// How many of the server's bytes have gone into the stream.
    qint64 publishedBytes() const { return m_publishedBytes; }

private:
    void onSocketData();
    void onSocketError(QAbstractSocket::SocketError error);
    void onNetStatus(const NetStatus& status);
    void fail(const QString& message);
    void end();

    Log log;
    QTcpSocket _socket;
    NetStream _upStream;
    bool _published = false;
    qint64 m_publishedBytes = 0;
};

} // namespace mirvala
