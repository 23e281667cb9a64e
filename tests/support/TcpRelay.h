// A TCP relay on the loopback address that puts a bad network between a client and a server.
#pragma once

#include <QHostAddress>
#include <QTcpServer>

#include <chrono>

namespace mirvala::test {

/// Point the client at port(). Every setting acts on both directions, also of links that are open already.
/// Its waits run in real time, whatever a test does to the Clock.
class TcpRelay : public QObject {
public:
    /// Listens on `address` and calls the server on the IPv4 loopback address.
    explicit TcpRelay(quint16 serverPort, const QHostAddress& address = QHostAddress::LocalHost);
    ~TcpRelay() override;

    quint16 port() const { return m_listener.serverPort(); }

    /// Passes the bytes on in separate pieces of 1 to `largestPiece` bytes; 0 switches that off. The sizes are random
    /// but repeatable. Pieces ignore the sender's boundaries, so messages are both split and glued.
    void split(int largestPiece) { m_largestPiece = largestPiece; }
    /// Gathers whatever arrives within `window` and passes it on as one.
    void glue(std::chrono::milliseconds window) { m_glueWindow = window; }
    void delay(std::chrono::milliseconds latency) { m_latency = latency; }
    /// While silent, links stay open and new ones are accepted, but nothing gets through, not even a close.
    /// Nothing is lost: it all arrives when the silence ends.
    void setSilent(bool silent) { m_silent = silent; }
    /// While refusing, a new link is closed as soon as it is accepted.
    void setRefusing(bool refusing) { m_refusing = refusing; }
    /// Breaks every open link and loses what was under way.
    void cut();
    /// The links open now stay open but lose everything sent on them from now on, as behind a firewall that has
    /// forgotten them and drops their packets without a word. New links get through.
    void forget();

    /// How many links have been accepted in all, and how many are open.
    int acceptedCount() const { return m_accepted; }
    int openCount() const { return int(m_links.size()); }
    /// How many bytes the clients have sent through it in all.
    qint64 bytesFromClients() const { return m_bytesFromClients; }

private:
    class Pipe;
    struct Link;

    void accept();
    void pump();

    quint16 m_serverPort;
    QTcpServer m_listener;
    std::vector<std::unique_ptr<Link>> m_links;
    int m_accepted = 0;
    qint64 m_bytesFromClients = 0;
    int m_largestPiece = 0;
    std::chrono::milliseconds m_glueWindow{0};
    std::chrono::milliseconds m_latency{0};
    bool m_silent = false;
    bool m_refusing = false;
};

} // namespace mirvala::test
