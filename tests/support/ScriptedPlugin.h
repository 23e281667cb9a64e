// A plug-in program that says only what the test tells it to.
#pragma once

#include "support/Testing.h"

#include <QWebSocket>
#include <QWebSocketServer>

namespace mirvala::test {

class ScriptedPlugin : public QObject {
public:
    explicit ScriptedPlugin(quint16 port = 0)
    {
        m_listener.listen(QHostAddress::LocalHost, port);
        connect(&m_listener, &QWebSocketServer::newConnection, this, [this] {
            client = m_listener.nextPendingConnection();
            client->setParent(this);
            connect(client, &QWebSocket::binaryMessageReceived, this,
                    [this](const QByteArray& frame) { commands.append(frame); });
            if (!greeting.isEmpty())
                client->sendBinaryMessage(greeting);
        });
    }

    quint16 port() const { return m_listener.serverPort(); }

    QByteArray nextCommand()
    {
        return waitUntil([&] { return !commands.isEmpty(); }) ? commands.takeFirst() : "nothing came";
    }

    /// Returns when the client has handled the reply, and whatever it has sent in turn is in `commands`.
    void reply(const char* digits)
    {
        bool ponged = false;
        QObject listener;
        connect(client, &QWebSocket::pong, &listener, [&] { ponged = true; });
        client->sendBinaryMessage(hex(digits));
        client->ping();
        ASSERT_EVENTUALLY(ponged || isClosed());
    }

    bool isClosed() const { return client->state() == QAbstractSocket::UnconnectedState; }

    QWebSocket* client = nullptr;
    QByteArrayList commands;
    /// Sent unasked as soon as a client has connected.
    QByteArray greeting;

private:
    QWebSocketServer m_listener{"scripted", QWebSocketServer::NonSecureMode};
};

} // namespace mirvala::test
