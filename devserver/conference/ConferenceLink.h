// The server's end of one client's connection: handshake, frames, keep-alive, and what the node has joined.
#pragma once

#include "protocol/link/Framing.h"
#include "protocol/pdu/SessionPdus.h"

#include <QHash>
#include <QSet>
#include <QTcpSocket>
#include <QTimer>

namespace mirvala {

class ConferenceLink : public QObject {
    Q_OBJECT

public:
    /// Takes the socket over.
    ConferenceLink(QTcpSocket* socket, QObject* parent);

    void send(const RCSendDataPdu& envelope);
    /// Emits closed(), once.
    void close();

    qint32 nodeId = 0;
    std::optional<qint32> conferenceId; ///< Set once the node has been admitted.
    bool refused = false;
    QHash<qint32, QSet<qint32>> channelsBySession;

    /// Gets each envelope. If it throws DecodeError, the link is closed.
    std::function<void(const RCSendDataPdu&)> onEnvelope;

signals:
    void closed();

private:
    void read();
    bool shakeHands();
    void write(const QByteArray& bytes);

    QTcpSocket* m_socket;
    FrameReader m_reader;
    QTimer m_silence;
    bool m_shaken = false;
    bool m_closed = false;
};

} // namespace mirvala
