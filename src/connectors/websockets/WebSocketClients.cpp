// WebSocket clients through Qt WebSockets.
#include "connectors/plugins/WebSocketLibrary.h"

#include <QNetworkProxy>
#include <QWebSocket>

namespace mirvala {
namespace {

class QtWebSocketClient final : public QObject, public WebSocketClient {
public:
    QtWebSocketClient(Handlers handlers, quint64 maxIncomingSize) : m_handlers(std::move(handlers)), m_socket("*")
    {
        m_socket.setProxy(QNetworkProxy::NoProxy);
        m_socket.setMaxAllowedIncomingFrameSize(maxIncomingSize);
        m_socket.setMaxAllowedIncomingMessageSize(maxIncomingSize);
        connect(&m_socket, &QWebSocket::connected, this, [this] { m_handlers.connected(); });
        connect(&m_socket, &QWebSocket::binaryMessageReceived, this,
                [this](const QByteArray& message) { m_handlers.binaryMessage(message); });
        connect(&m_socket, &QWebSocket::textMessageReceived, this,
                [this](const QString& text) { m_handlers.textMessage(text); });
        connect(&m_socket, &QWebSocket::disconnected, this, [this] { m_handlers.disconnected(); });
        connect(&m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                [this] { m_handlers.failed(); });
    }

    void open(const QUrl& address) override { m_socket.open(address); }

    void close() override
    {
        m_socket.disconnect(this);
        m_socket.close();
        deleteLater();
    }

    void sendBinary(const QByteArray& message) override
    {
        m_socket.sendBinaryMessage(message);
        m_socket.flush();
    }

    QString errorString() const override { return m_socket.errorString(); }
    quint16 localPort() const override { return m_socket.localPort(); }
    quint16 peerPort() const override { return m_socket.peerPort(); }

private:
    const Handlers m_handlers;
    QWebSocket m_socket;
};

class QtWebSockets final : public WebSocketLibrary {
public:
    WebSocketClient* client(WebSocketClient::Handlers handlers, quint64 maxIncomingSize) override
    {
        return new QtWebSocketClient(std::move(handlers), maxIncomingSize);
    }
};

} // namespace
} // namespace mirvala

extern "C" Q_DECL_EXPORT mirvala::WebSocketLibrary* mirvala_web_sockets(int interfaceVersion)
{
    static mirvala::QtWebSockets library;
    return interfaceVersion == mirvala::WEB_SOCKET_INTERFACE ? &library : nullptr;
}
