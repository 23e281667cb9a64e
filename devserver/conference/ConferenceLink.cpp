#include "devserver/conference/ConferenceLink.h"

#include "protocol/pdu/CarrierPdus.h"

namespace mirvala {
namespace {

// In real time: a test that moves the client's clock must not make the server give up on everybody.
constexpr std::chrono::seconds SILENCE_LIMIT{90};

// A node that has stopped reading must not make the server hoard the class's traffic.
constexpr qint64 MAX_BACKLOG = 2LL * FrameReader::MAX_FRAME_LENGTH;

} // namespace

ConferenceLink::ConferenceLink(QTcpSocket* socket, QObject* parent) : QObject(parent), m_socket(socket)
{
    socket->setParent(this);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::readyRead, this, &ConferenceLink::read);
    connect(socket, &QTcpSocket::disconnected, this, &ConferenceLink::close);
    connect(&m_silence, &QTimer::timeout, this, &ConferenceLink::close);
    m_silence.start(SILENCE_LIMIT);
}

void ConferenceLink::send(const RCSendDataPdu& envelope)
{
    write(encodeFrame(encodeCarrier(envelope)));
}

void ConferenceLink::close()
{
    if (std::exchange(m_closed, true))
        return;
    m_silence.stop();
    m_socket->abort();
    emit closed();
}

void ConferenceLink::read()
{
    m_silence.start();
    m_reader.append(m_socket->readAll());
    try {
        if (!m_shaken && !shakeHands())
            return;
        while (const auto payload = m_closed ? std::nullopt : m_reader.takeFrame()) {
            if (payload->isEmpty())
                write(encodeFrame({}));
            else
                onEnvelope(decodePdu<RCSendDataPdu>(*payload));
        }
    } catch (const DecodeError& error) {
        qInfo("conference: dropping node %d: %s", nodeId, error.what());
        close();
    }
}

bool ConferenceLink::shakeHands()
{
    auto record = m_reader.takeHandshake();
    if (!record)
        return false;
    if (record->_net_cmd != NCT_SYN)
        throw DecodeError("not a handshake");

    nodeId = record->_session_id1;
    record->_net_cmd = NCT_ACK;
    write(encodeHandshake(*record));
    m_shaken = true;
    return true;
}

void ConferenceLink::write(const QByteArray& bytes)
{
    if (m_closed)
        return;
    if (m_socket->bytesToWrite() > MAX_BACKLOG) {
        // Later, because the caller may be walking the list of members.
        QMetaObject::invokeMethod(this, &ConferenceLink::close, Qt::QueuedConnection);
        return;
    }
    m_socket->write(bytes);
}

} // namespace mirvala
