// What the stand-ins for the plug-in programs share: a WebSocket server with one session per client.
#pragma once

#include "connectors/plugins/PluginCodes.h"
#include "runtime/Bytes.h"

#include <QObject>

class QWebSocket;
class QWebSocketServer;

namespace mirvala {

/// Lives as long as its client's connection, so whatever it has started ends with that.
class PluginSession : public QObject {
public:
    explicit PluginSession(QWebSocket* socket);

    /// `body` is what follows the four bytes of the head. A command that is cut short is dropped.
    virtual void handle(int command, ByteReader body) = 0;

protected:
    /// Sends the code, the bytes 1 and 0, the body's length and the body.
    void reply(PluginReplyCode code, const QByteArray& body = {});

private:
    QWebSocket* m_socket;
};

class PluginServer : public QObject {
public:
    PluginServer();
    ~PluginServer() override;

    /// Port 0 takes a free port.
    bool listen(quint16 port = 0);
    quint16 port() const;

    /// What the version check is told.
    qint32 version = 12;

protected:
    virtual PluginSession* createSession(QWebSocket* socket) = 0;

private:
    void accept();

    std::unique_ptr<QWebSocketServer> m_listener;
};

} // namespace mirvala
