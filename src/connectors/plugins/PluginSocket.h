// The WebSocket to a plug-in program on this computer, with the frame head that all plug-ins share.
#pragma once

#include "foundation/Log.h"
#include "runtime/Bytes.h"
#include "runtime/Clock.h"
#include "runtime/Events.h"

#include <QUrl>

namespace mirvala {

class WebSocketClient;

/// Raised by every client of a plug-in that is missing or must be updated.
inline constexpr Topic<> PLUG_IN_DOWNLOAD{"plug-in.download"};
/// Raised by the download prompt when the user declines.
inline constexpr Topic<> CANCEL_PLUG_IN_DOWNLOAD{"cancel.plug-in.download"};

struct PluginReply {
    int code = 0;
    QByteArray frame; ///< The whole message, the code included.

    /// Reads on from `offset`. A listener need not catch EndOfData: the reply is then logged and dropped.
    ByteReader from(qint64 offset) const;
    /// What a version reply carries.
    qint32 version() const { return from(8).i32(); }
};

/// Whether a plug-in of this version may be used, given the lowest one that is wanted.
bool acceptsPluginVersion(qint32 version, qint32 lowest);

/// Events never come from inside a call, and a listener may close or destroy the socket.
class PluginSocket : public QObject, public Dispatcher {
public:
    static constexpr Topic<> OPENED{"plugin.opened"};
    /// Also ends every failed attempt.
    static constexpr Topic<> CLOSED{"plugin.closed"};
    static constexpr Topic<PluginReply> REPLY{"plugin.reply"};

    /// "ws://127.0.0.1:" and the port.
    static QUrl loopback(int port);

    PluginSocket(const QUrl& address, const Log& ownersLog);
    ~PluginSocket() override;

    /// Does nothing while a connection is open or under way.
    void open();
    /// Sends what was written and raises nothing more.
    void close();
    bool connected() const { return m_connected; }

    /// Sends the code, the bytes 1 and 0, and `body`. False, and nothing is sent, while the socket is not open.
    bool sendCommand(int code, const QByteArray& body = {});
    /// The body of commands that carry a text: its length in 32 bits, then its bytes.
    static QByteArray textBody(const QString& text);

private:
    void receive(const QByteArray& frame);
    void end();

    Log log;
    QUrl m_address;
    WebSocketClient* m_socket = nullptr;
    bool m_connected = false;
    Timer m_handshakeTimeout;
    Timer m_reportEnd;
};

} // namespace mirvala
