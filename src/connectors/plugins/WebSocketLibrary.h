// WebSocket clients, made by a library of our own that is opened when the first plug-in socket opens.
//
// The library alone links Qt WebSockets, which would otherwise be mapped and relocated at every start; see
// runtime/OwnLibraries.h.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

namespace mirvala {

/// Changes with every change of the declarations below, which the program and the library must share.
inline constexpr int WEB_SOCKET_INTERFACE = 2;

/// One WebSocket to a server. Its handlers run on the thread that made it, each as Qt's socket tells it, which may
/// be inside a call of the client's.
class WebSocketClient {
public:
    struct Handlers {
        std::function<void()> connected;
        std::function<void(const QByteArray&)> binaryMessage;
        std::function<void(const QString&)> textMessage;
        std::function<void()> disconnected;
        std::function<void()> failed;
    };

    virtual void open(const QUrl& address) = 0;
    /// Sends what was written, calls no handler any more and deletes the client in the next pass of the event loop.
    virtual void close() = 0;
    /// Sends one binary message at once.
    virtual void sendBinary(const QByteArray& message) = 0;
    virtual QString errorString() const = 0;
    /// The ports at the two ends of the connection, while it is open.
    virtual quint16 localPort() const = 0;
    virtual quint16 peerPort() const = 0;

protected:
    ~WebSocketClient() = default;
};

class WebSocketLibrary {
public:
    virtual ~WebSocketLibrary() = default;

    /// A client that takes no proxy and no message or frame of more than `maxIncomingSize` bytes; it lives until
    /// closed.
    virtual WebSocketClient* client(WebSocketClient::Handlers handlers, quint64 maxIncomingSize) = 0;
};

/// The library beside the program, opened by the first call; null, with the reason in `error`, if it cannot be
/// opened. For the application's thread.
WebSocketLibrary* webSocketLibrary(QString& error);

} // namespace mirvala

/// The one function that the library exports; null if the library was built from another version of this header.
extern "C" mirvala::WebSocketLibrary* mirvala_web_sockets(int interfaceVersion);
