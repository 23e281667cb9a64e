/*
 * Accepts WebSocket clients on this machine and turns their binary frames into calls of
 * PluginSession::handle(). The server owns each socket and the socket owns its session, so a
 * disconnect removes both.
 */
#include "devserver/plugins/PluginServer.h"

#include <QNetworkProxy>
#include <QWebSocket>
#include <QWebSocketCorsAuthenticator>
#include <QWebSocketServer>

namespace mirvala {

PluginSession::PluginSession(QWebSocket* socket) : QObject(socket), m_socket(socket) {}

void PluginSession::reply(PluginReplyCode code, const QByteArray& body)
{
    // The head takes 8 bytes: two for the code, the bytes 1 and 0, and four for the length. A
    // reply without a body is just that.
    m_socket->sendBinaryMessage(ByteWriter().i16(code).u8(1).u8(0).i32(qint32(body.size())).bytes(body).data());
}

PluginServer::PluginServer()
    : m_listener(std::make_unique<QWebSocketServer>("plug-in", QWebSocketServer::NonSecureMode))
{
    m_listener->setProxy(QNetworkProxy::NoProxy);
    connect(m_listener.get(), &QWebSocketServer::newConnection, this, &PluginServer::accept);

    // A web page cannot give the client's origin, so none can have the developer's file published.
    connect(m_listener.get(), &QWebSocketServer::originAuthenticationRequired, this,
            [](QWebSocketCorsAuthenticator* check) { check->setAllowed(check->origin() == "*"); });
}

// Defined here because the unique_ptr needs the complete QWebSocketServer to delete it.
PluginServer::~PluginServer() = default;

bool PluginServer::listen(quint16 port)
{
    return m_listener->listen(QHostAddress::LocalHost, port);
}

quint16 PluginServer::port() const
{
    return m_listener->serverPort();
}

void PluginServer::accept()
{
    while (QWebSocket* socket = m_listener->nextPendingConnection()) {
        // Takes the socket over from the listener; RecordPlugin's destructor relies on finding it
        // among the server's direct children.
        socket->setParent(this);
        PluginSession* session = createSession(socket);
        connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QWebSocket::binaryMessageReceived, session, [session](const QByteArray& frame) {
            try {
                ByteReader reader(frame);
                const int command = reader.i16();
                // The reader passed on stands at the body's length, which handle() has to read
                // itself.
                reader.skip(2);
                session->handle(command, reader);
            } catch (const DecodeError& error) {
                qInfo("plug-in: dropping a command: %s", error.what());
            }
        });
    }
}

} // namespace mirvala
