// A TCP socket that remembers whom it calls and reports the end of an attempt or a link exactly once.
#pragma once

#include "runtime/Clock.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace mirvala {

class RCTCPSocket : public QTcpSocket {
    Q_OBJECT

public:
    enum class Failure { Security, Io, Closed };

    /// Sockets are given up from inside their own signals, so they fall silent at once and die later.
    struct Discard {
        void operator()(RCTCPSocket* socket) const;
    };
    using Pointer = std::unique_ptr<RCTCPSocket, Discard>;
    static Pointer create();

    /// Starts an attempt, in place of one that is under way. Without `timeout` the system's own applies. A name's
    /// addresses are called one after the other: the next one when an address refuses, when `timeout` runs out on
    /// it, or when a new attempt at the same server comes while one of them still keeps the socket waiting.
    void connect(const QString& address, qint32 port, std::optional<Millis> timeout = {});
    bool isConnected() const { return state() == ConnectedState; }
    /// Whether failed() has been emitted for the last attempt, or is about to be.
    bool hasFailed() const { return m_failed; }

    /// The word under which a kind of failure appears in the logs.
    static QString handlerName(Failure failure);

    /// Answers the names that it knows in place of the system's resolver; none gives them all back to the system.
    using NameLookup = std::function<std::optional<QList<QHostAddress>>(const QString& name)>;
    static void setNameLookup(NameLookup lookup);

    QString rcRemoteAddress;
    qint32 rcRemotePort = 843;

signals:
    /// Never emitted from inside connect() or a write, as errorOccurred() can be.
    void failed(mirvala::RCTCPSocket::Failure failure, const QString& description);

private:
    RCTCPSocket();
    void stopAttempt();
    void callAddresses(const QList<QHostAddress>& addresses);
    void callNext();
    bool mayCallNext() const { return !m_wasConnected && m_called + 1 < m_addresses.size(); }
    void reportLater(Failure failure, const QString& description);

    Timer m_connectTimeout;
    std::optional<Millis> m_timeout;
    QList<QHostAddress> m_addresses;
    qsizetype m_called = -1; ///< the address of the attempt under way
    Millis m_calledAt{};
    int m_lookup = -1;
    quint64 m_attempt = 0;
    bool m_wasConnected = false;
    bool m_failed = false;
};

} // namespace mirvala
