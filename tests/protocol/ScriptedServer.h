// A conference server that does only what the test tells it to, byte by byte.
#pragma once

#include "protocol/link/Framing.h"
#include "protocol/pdu/CarrierPdus.h"
#include "support/Testing.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace mirvala::test {

class ScriptedServer {
public:
    explicit ScriptedServer(const QHostAddress& address = QHostAddress::LocalHost) { m_listener.listen(address); }

    quint16 port() const { return m_listener.serverPort(); }
    void stopListening() { m_listener.close(); }

    /// Waits for the next connection and gives its handshake record.
    QByteArray accept()
    {
        if (!waitUntil([&] { return m_listener.hasPendingConnections(); }))
            throw std::runtime_error("nobody connected");
        m_socket = m_listener.nextPendingConnection();
        return read(10);
    }

    void acknowledge() { write(hex("01 02 00000000 00000000")); }

    /// Takes the next client through the handshake and its join, and waits until it has begun to answer that.
    void admit()
    {
        accept();
        acknowledge();
        readEnvelope();
        const RCConferenceJoinResponsePdu answer{.result = RET_SUCCESS, .confDesc = RCConferenceDescriptorPdu{}};
        send({.type = RCPDU_CONNECT_PROVIDER_RESPONSE, .data = encodePdu(answer)});
        ASSERT_EVENTUALLY(m_socket->bytesAvailable() > 0);
    }

    void write(const QByteArray& bytes)
    {
        m_socket->write(bytes);
        m_socket->flush();
    }

    void send(const RCSendDataPdu& envelope) { write(encodeFrame(encodeCarrier(envelope))); }

    QByteArray read(qint64 count)
    {
        if (!waitUntil([&] { return m_socket->bytesAvailable() >= count; }))
            throw std::runtime_error("the client sent too little");
        return m_socket->read(count);
    }

    /// The next payload that is not a keep-alive.
    QByteArray readPayload()
    {
        qint32 length = 0;
        while (length == 0)
            length = ByteReader(read(5).sliced(1)).i32();
        return read(length);
    }

    RCSendDataPdu readEnvelope() { return decodePdu<RCSendDataPdu>(readPayload()); }

    void close() { m_socket->close(); }
    bool waitForClose()
    {
        return waitUntil([&] { return m_socket->state() == QAbstractSocket::UnconnectedState; });
    }

private:
    QTcpServer m_listener;
    QTcpSocket* m_socket = nullptr;
};

} // namespace mirvala::test
