// One RTMP socket, for either end: handshake, chunking, acknowledgements and pings.
#pragma once

#include "runtime/Dialer.h"
#include "streaming/rtmp/Chunks.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>

class QTcpSocket;

namespace mirvala {

class RtmpLink : public QObject {
public:
    /// Any of these may drop the link. None is called from inside a call on the link.
    class Listener {
    public:
        virtual void commandReceived(const RtmpCommand& command, quint32 streamId) = 0;
        virtual void controlReceived(const RtmpUserControl& control) = 0;
        /// Sound, picture and data messages.
        virtual void mediaReceived(const RtmpMessage& message) = 0;
        virtual void linkLost(const QString& reason) = 0;

    protected:
        ~Listener() = default;
    };

    /// Detaches the listener at once; the link lingers to send what was written, then deletes itself.
    struct Closer {
        void operator()(RtmpLink* link) const { link->close(); }
    };
    using Owned = std::unique_ptr<RtmpLink, Closer>;

    static Owned dial(const QString& host, quint16 port, Listener& listener);
    static Owned accept(QTcpSocket* socket, Listener& listener);

    /// May be called before the handshake is done. A peer that takes nothing for too long is lost, and so is one that
    /// sends nothing for too long, not even the answer to a ping.
    void send(const RtmpMessage& message);

    /// The bytes that wait to be sent.
    qint64 backlog() const;
    /// How many bytes the peer has sent, its part of the handshake included.
    qint64 heard() const { return m_heard; }

private:
    enum class Stage { Greeting, Echo, Open, Lost };

    RtmpLink(QTcpSocket* socket, Listener& listener, bool isClient);

    void tuneSocket();
    void read();
    qint64 receive();
    void endIfClosed();
    void write(const QByteArray& bytes);
    void shakeHands();
    void dispatch(const RtmpMessage& message);
    void lose(const QString& reason);
    void close();
    void checkHearing();

    QTcpSocket* const m_socket;
    Listener* m_listener;
    const bool m_isClient;
    Stage m_stage = Stage::Greeting;
    QByteArray m_early;     ///< What was sent before the handshake was done.
    QByteArray m_handshake; ///< What has come of the peer's handshake.
    ChunkReader m_reader;
    qint64 m_received = 0;
    qint64 m_heard = 0;
    qint64 m_acknowledged = 0;
    qint64 m_window;
    bool m_ended = false;             ///< A read or a write found the connection closed or broken.
    std::unique_ptr<Dialer> m_dialer; ///< while a client's link is being made
    QTimer* m_hearing = nullptr;      ///< once the link is open
    QElapsedTimer m_lastHeard;
    int m_unanswered = 0; ///< pings sent since the peer was last heard
};

} // namespace mirvala
