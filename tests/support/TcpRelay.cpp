/*
 * Carries bytes between clients and a server through queues that a timer drains. Each link has a
 * socket at either end and a Pipe for each direction; on a tick, bytes go from the sending socket
 * into batches, from ripe batches into the due bytes and from there to the receiving socket. The
 * pipes look at the relay's settings on each tick, so changes reach open links. All of it runs on
 * the event loop, so nothing moves while that thread is blocked.
 */
#include "support/TcpRelay.h"

#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>

#include <deque>
#include <random>

namespace mirvala::test {

using RealClock = std::chrono::steady_clock;

/// One direction of a link.
class TcpRelay::Pipe {
public:
    Pipe(QTcpSocket& from, QTcpSocket& to) : m_from(from), m_to(to) {}

    /// Returns how many bytes it has taken from the sender.
    qint64 pump(const TcpRelay& relay)
    {
        const auto now = RealClock::now();
        qint64 taken = 0;
        if (m_from.bytesAvailable() > 0) {
            // A batch takes bytes for the length of the glue window, counted from its first one.
            // With a window of 0 each read starts a new batch.
            if (m_underWay.empty() || now - m_underWay.back().arrival >= relay.m_glueWindow)
                m_underWay.push_back({now, {}});
            const QByteArray bytes = m_from.readAll();
            taken = bytes.size();
            m_underWay.back().bytes += bytes;
        }
        // Reading has gone on above, so what comes during a silence, or before the server's socket
        // is connected, waits here with its time of arrival.
        if (relay.m_silent || m_to.state() != QAbstractSocket::ConnectedState)
            return taken;

        // The arrival is that of the first byte, so the window is added to the latency: with 20 ms
        // of glue and 50 ms of delay, a batch begun at 0 is open until 20 and due at 70.
        while (!m_underWay.empty() && now - m_underWay.front().arrival >= relay.m_latency + relay.m_glueWindow) {
            m_due += m_underWay.front().bytes;
            m_underWay.pop_front();
        }
        if (!m_due.isEmpty()) {
            // With a largest piece of 10 the size is 1 to 10; left() and remove() cope with one
            // beyond what is due.
            const qsizetype size = relay.m_largestPiece > 0 ? 1 + m_random() % relay.m_largestPiece : m_due.size();
            // Keeps the system from joining small pieces again, and flush() hands this one over
            // before the next is written.
            m_to.setSocketOption(QAbstractSocket::LowDelayOption, 1);
            m_to.write(m_due.left(size));
            m_to.flush();
            m_due.remove(0, size);
        }
        return taken;
    }

    /// Whether the sender has gone and all it sent has been passed on, as far as anybody is left to take it.
    bool isFinished() const
    {
        const bool drained = m_underWay.empty() && m_due.isEmpty() && m_to.bytesToWrite() == 0;
        // Bytes for a receiver that has gone can no longer be delivered, so they do not keep the
        // link open.
        return hasEnded(m_from) && (drained || hasEnded(m_to));
    }

    bool hasMoreAtOnce() const { return !m_due.isEmpty(); }

private:
    struct Batch {
        RealClock::time_point arrival;
        QByteArray bytes;
    };

    static bool hasEnded(const QTcpSocket& socket) { return socket.state() == QAbstractSocket::UnconnectedState; }

    QTcpSocket& m_from;
    QTcpSocket& m_to;
    std::deque<Batch> m_underWay;
    QByteArray m_due;
    // Starts from the default seed, which makes the sizes the same in each run.
    std::minstd_rand m_random;
};

// The order of the members matters: the pipes refer to both sockets, so these must be made before
// them and destroyed after them.
struct TcpRelay::Link {
    std::unique_ptr<QTcpSocket> client;
    QTcpSocket server{nullptr};
    Pipe up{*client, server};
    Pipe down{server, *client};
    bool forgotten = false;
};

TcpRelay::TcpRelay(quint16 serverPort, const QHostAddress& address) : m_serverPort(serverPort)
{
    m_listener.setProxy(QNetworkProxy::NoProxy);
    m_listener.listen(address);
    connect(&m_listener, &QTcpServer::newConnection, this, &TcpRelay::accept);

    // One piece per turn of the event loop, so that a receiver in this process reads each piece by itself.
    auto* pulse = new QTimer(this);
    connect(pulse, &QTimer::timeout, this, [this, pulse] {
        pump();
        const bool busy = !m_silent && std::ranges::any_of(m_links, [](const auto& link) {
            return link->up.hasMoreAtOnce() || link->down.hasMoreAtOnce();
        });
        // With an interval of 0 the next piece goes in the next turn of the loop. A silent relay
        // is not busy, or the bytes it holds back would keep the loop spinning.
        pulse->start(busy ? 0 : 1);
    });
    pulse->start(1);
}

TcpRelay::~TcpRelay() = default;

void TcpRelay::cut()
{
    m_links.clear();
}

void TcpRelay::forget()
{
    for (const auto& link : m_links)
        link->forgotten = true;
}

void TcpRelay::accept()
{
    while (std::unique_ptr<QTcpSocket> client{m_listener.nextPendingConnection()}) {
        ++m_accepted;
        // The client's socket is destroyed on the way to the next turn, which closes the link. It
        // has been counted as accepted all the same.
        if (m_refusing)
            continue;
        m_links.emplace_back(new Link{std::move(client)});
        m_links.back()->server.setProxy(QNetworkProxy::NoProxy);
        m_links.back()->server.connectToHost(QHostAddress::LocalHost, m_serverPort);
    }
}

void TcpRelay::pump()
{
    for (const auto& link : m_links) {
        // Both ends are read so that the bytes are lost rather than held; the clients' still
        // count. The link is also spared below, so neither end learns that the other has closed.
        if (link->forgotten) {
            m_bytesFromClients += link->client->readAll().size();
            link->server.readAll();
            continue;
        }
        m_bytesFromClients += link->up.pump(*this);
        link->down.pump(*this);
    }
    // Removing a link closes both its sockets, which would let a close through the silence.
    if (!m_silent) {
        std::erase_if(m_links, [](const auto& link) {
            return !link->forgotten && (link->up.isFinished() || link->down.isFinished());
        });
    }
}

} // namespace mirvala::test
