/*
 * Opens a WebSocket, admits the peer only if it belongs to the same user, and carries commands out
 * and replies in. The connected flag is set after that check and gates both directions. Signs of
 * an end start a zero-delay timer, which leads to end() and one CLOSED even when several signs
 * come together. A caller's own close() cancels the timers and raises nothing.
 */
#include "connectors/plugins/PluginSocket.h"

#include "connectors/plugins/WebSocketLibrary.h"
#include "foundation/Config.h"
#include "runtime/LoopbackOwner.h"

#include <QPointer>

namespace mirvala {
namespace {

constexpr Millis HANDSHAKE_TIMEOUT = 10s;
// 16 << 20 is 16,777,216 bytes, or 16 MiB.
constexpr quint64 MAX_REPLY_SIZE = 16 << 20;
constexpr qint32 HIGHEST_PLAUSIBLE_VERSION = 1000;

} // namespace

ByteReader PluginReply::from(qint64 offset) const
{
    // The offset counts from the start of the frame, whose first two bytes are the reply code, so
    // from(2) begins right after it.
    ByteReader reader(frame);
    reader.skip(offset);
    return reader;
}

bool acceptsPluginVersion(qint32 version, qint32 lowest)
{
    // Without forced updates every version passes. With them and a lowest version of 5, 5 to 1000
    // pass, while 4 and 1001 do not.
    return !config().forceUpdate || (version >= lowest && version <= HIGHEST_PLAUSIBLE_VERSION);
}

QUrl PluginSocket::loopback(int port)
{
    return QUrl(QString("ws://127.0.0.1:%1").arg(port));
}

PluginSocket::PluginSocket(const QUrl& address, const Log& ownersLog)
    : log(ownersLog), m_address(address),
      m_handshakeTimeout(HANDSHAKE_TIMEOUT, Timer::Once,
                         [this] {
                             log.info("handleConnectionFail,Connection Failure: timed out");
                             end();
                         }),
      m_reportEnd(0ms, Timer::Once, [this] { end(); })
{
}

PluginSocket::~PluginSocket()
{
    close();
}

void PluginSocket::open()
{
    // A repeated call during the handshake or on an open link changes nothing, so a retry timer
    // may call this freely.
    if (m_socket)
        return;

    QString missing;
    WebSocketLibrary* const library = webSocketLibrary(missing);
    if (!library) {
        log.info("handleConnectionFail,Connection Failure: " + missing);
        // Reported through the timer, so CLOSED arrives after open() has returned, as with a
        // failed connection.
        m_reportEnd.start();
        return;
    }

    // An end shows as an error, a disconnection or both, and may show inside a write.
    m_socket = library->client(
        {.connected =
             [this] {
                 m_handshakeTimeout.stop();
                 // Another user's plug-in would share that user's files or screen with this class.
                 if (!isOwnLoopbackPeer(m_socket->localPort(), m_socket->peerPort())) {
                     log.error("handleConnectionFail,Connection Failure: the plug-in on " + m_address.toString() +
                               " belongs to another user of this computer");
                     // The connected flag is still false here, so nothing is sent to or taken from
                     // the refused peer until the link ends.
                     m_reportEnd.start();
                     return;
                 }
                 m_connected = true;
                 log.info("handleWebSocketOpen,Connected:" + m_address.toString());
                 send(OPENED);
             },
         .binaryMessage = [this](const QByteArray& frame) { receive(frame); },
         .textMessage = [this](const QString& text) { log.info("handleWebSocketMessage,Got message:  " + text); },
         .disconnected = [this] { m_reportEnd.start(); },
         .failed =
             [this] {
                 // The flag tells a link that broke from one that was never established.
                 log.info((m_connected ? "onIOError," : "handleConnectionFail,Connection Failure: ") +
                          m_socket->errorString());
                 m_reportEnd.start();
             }},
        MAX_REPLY_SIZE);

    // Started before the open, so a callback from within it finds the timer running and can stop
    // it.
    m_handshakeTimeout.start();
    m_socket->open(m_address);
}

void PluginSocket::close()
{
    m_handshakeTimeout.stop();
    // A pending end of this socket must not close one that is opened later.
    m_reportEnd.stop();
    m_connected = false;
    // The member is emptied first, so a nested close() finds nothing to close and open() can
    // create a new socket.
    if (WebSocketClient* socket = std::exchange(m_socket, nullptr))
        socket->close();
}

bool PluginSocket::sendCommand(int code, const QByteArray& body)
{
    if (!m_connected)
        return false;
    // The code takes two bytes and is followed by the bytes 1 and 0, so a body of 4 bytes makes a
    // frame of 8.
    m_socket->sendBinary(ByteWriter().i16(qint16(code)).u8(1).u8(0).bytes(body).data());
    return true;
}

QByteArray PluginSocket::textBody(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // The length counts UTF-8 bytes, not characters: "é" gives a length of 2 and a body of 6
    // bytes.
    return ByteWriter().i32(qint32(bytes.size())).bytes(bytes).data();
}

void PluginSocket::receive(const QByteArray& frame)
{
    // A plug-in that was refused may still have spoken before its link is closed.
    if (!m_connected)
        return;
    const QPointer self(this);
    try {
        // An exception from reading the code or from a listener's parsing costs only this reply,
        // and the link stays open.
        send(REPLY, {ByteReader(frame).i16(), frame});
    } catch (const std::exception& error) {
        // The listener may have destroyed the socket before the exception arrived, and the log
        // with it.
        if (self)
            log.error(QString("handleWebSocketMessage,dropped a reply: ") + error.what());
    }
}

void PluginSocket::end()
{
    // Closing before the send lets a listener call open() at once, which would return early while
    // the old socket was set.
    close();
    log.info("handleWebSocketClosed,Disconnected");
    send(CLOSED);
}

} // namespace mirvala
