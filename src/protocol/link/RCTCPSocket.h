// A TCP socket that remembers whom it calls and reports the end of an attempt or a link exactly once.
#pragma once

#include "runtime/Clock.h"
#include "runtime/Dialer.h"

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

    QString rcRemoteAddress;
    qint32 rcRemotePort = 843;

signals:
    /// Never emitted from inside connect() or a write, as errorOccurred() can be.
    void failed(mirvala::RCTCPSocket::Failure failure, const QString& description);

private:
    RCTCPSocket();
    void reportLater(Failure failure, const QString& description);

    Timer m_connectTimeout;
    Dialer m_dialer{*this, [this](const QString& reason) { reportLater(Failure::Io, reason); }};
    bool m_failed = false;
};

} // namespace mirvala
