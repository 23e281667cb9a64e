// Calls a server's name at each of its addresses in turn, on one socket.
#pragma once

#include "runtime/Clock.h"

#include <QAbstractSocket>
#include <QHostAddress>

namespace mirvala {

/// The system's own call goes through a name's addresses in order and leaves each one only after half a minute of
/// silence; a caller that starts again sooner than that never gets past an address that drops every packet, however
/// well the next one answers. This one calls one address at a time: the next one when an address refuses, when its
/// owner says so, or when one has kept the socket waiting for the patience given while more are left.
class Dialer : public QObject {
public:
    /// Called, never from inside dial(), when the name has no address.
    using NotFound = std::function<void(const QString& reason)>;

    Dialer(QAbstractSocket& socket, NotFound notFound);

    void dial(const QString& host, quint16 port, std::optional<Millis> patience = {},
              QIODevice::OpenMode mode = QIODevice::ReadWrite);
    /// Ends the lookup or the call under way; the socket is left as it is.
    void stop();

    /// Whether the socket waits on an address behind which another one is left.
    bool mayMoveOn() const;
    /// Calls the next address in place of the one that the socket waits on.
    void moveOn();
    /// For the socket's error handler: when the error ended only one address's call, the next one is called, out of
    /// the socket's own signal, and it gives true.
    bool takeError();
    /// Whether the address under way was called only just now.
    bool calledJustNow() const;

    /// Answers the names that it knows in place of the system's resolver; none gives them all back to the system.
    using NameLookup = std::function<std::optional<QList<QHostAddress>>(const QString& name)>;
    static void setNameLookup(NameLookup lookup);

private:
    void call(const QList<QHostAddress>& addresses);
    void callNext();

    QAbstractSocket& m_socket;
    NotFound m_notFound;
    quint16 m_port = 0;
    QIODevice::OpenMode m_mode;
    std::optional<Millis> m_patience;
    QList<QHostAddress> m_addresses;
    qsizetype m_called = -1; ///< the address of the call under way
    Millis m_calledAt{};
    int m_lookup = -1;
    quint64 m_attempt = 0;
    Timer m_patienceTimer;
};

} // namespace mirvala
