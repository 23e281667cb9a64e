#include "streaming/rtmp/RtmpLink.h"

#include <QCoreApplication>
#include <QNetworkProxy>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <netinet/in.h>
#include <netinet/tcp.h>
#endif

namespace mirvala {
namespace {

constexpr char VERSION = 3;
constexpr int HANDSHAKE_SIZE = 1536;
constexpr int CHUNK_SIZE = 4096;
constexpr quint32 DEFAULT_WINDOW = 2500000;
constexpr qint64 MAX_BACKLOG = 64 << 20;
constexpr int LINGER_MS = 3000;
/// Reads in one wake-up; a flood does not keep the rest of the program waiting.
constexpr int MAX_READ_ROUNDS = 4;
/// How long an address of the server's name may keep a new link waiting while another address is left.
constexpr Millis ADDRESS_PATIENCE = 2s;
/// Either end asks a quiet peer for a ping now and then. A firewall that forgets a link drops its packets without a
/// word, and the system would notice only after minutes of retries, if it sends anything at all: until then a client
/// would neither see nor hear the class, while a new link would get through, and a server would keep the old link's
/// streams and refuse their names to the new one.
constexpr int HEARING_CHECK_MS = 5000;
constexpr qint64 QUIET_MS = 5000;
constexpr qint64 SILENCE_LIMIT_MS = 20000;
/// Unanswered pings, so that a program that was held up does not take its own delay for the server's silence.
constexpr int UNANSWERED_LIMIT = 3;

/// Zeros in place of the sender's version ask for the plain handshake, without digests.
QByteArray greeting()
{
    ByteWriter writer;
    writer.u8(VERSION).u32(0).u32(0);
    while (writer.size() < 1 + HANDSHAKE_SIZE)
        writer.u32(QRandomGenerator::global()->generate());
    return writer.data();
}

RtmpMessage numberMessage(RtmpMessage::Type type, quint32 number)
{
    return {type, 0, ByteWriter().u32(number).data()};
}

} // namespace

RtmpLink::RtmpLink(QTcpSocket* socket, Listener& listener, bool isClient)
    : m_socket(socket), m_listener(&listener), m_isClient(isClient), m_window(DEFAULT_WINDOW)
{
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, &RtmpLink::read);
    connect(socket, &QTcpSocket::errorOccurred, this, [this] {
        if (!m_dialer || !m_dialer->takeError())
            lose(m_socket->errorString());
    });
    send(numberMessage(RtmpMessage::SetChunkSize, CHUNK_SIZE));
    send(numberMessage(RtmpMessage::WindowSize, DEFAULT_WINDOW));
}

RtmpLink::Owned RtmpLink::dial(const QString& host, quint16 port, Listener& listener)
{
    auto* socket = new QTcpSocket;
    Owned link(new RtmpLink(socket, listener, true));
    connect(socket, &QTcpSocket::connected, link.get(), [link = link.get()] {
        link->tuneSocket();
        link->m_socket->write(greeting());
    });
    socket->setProxy(QNetworkProxy::NoProxy);
    // Its owner makes a new link when this one has not opened within seconds, so each address gets a share of them.
    link->m_dialer =
        std::make_unique<Dialer>(*socket, [link = link.get()](const QString& reason) { link->lose(reason); });
    link->m_dialer->dial(host, port, ADDRESS_PATIENCE, QIODevice::ReadWrite | QIODevice::Unbuffered);
    return link;
}

RtmpLink::Owned RtmpLink::accept(QTcpSocket* socket, Listener& listener)
{
    Owned link(new RtmpLink(socket, listener, false));
    link->tuneSocket();
    return link;
}

void RtmpLink::send(const RtmpMessage& message)
{
    if (backlog() > MAX_BACKLOG)
        lose(QStringLiteral("the peer takes no data"));

    if (m_stage == Stage::Open)
        write(toChunks(message, CHUNK_SIZE));
    else if (m_stage != Stage::Lost)
        m_early += toChunks(message, CHUNK_SIZE);
}

qint64 RtmpLink::backlog() const
{
    return m_early.size() + m_socket->bytesToWrite();
}

void RtmpLink::tuneSocket()
{
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
#ifdef TCP_NOTSENT_LOWAT
    // Otherwise the kernel would hide minutes of video from backlog().
    const int unsentBytes = 16 * 1024;
    setsockopt(int(m_socket->socketDescriptor()), IPPROTO_TCP, TCP_NOTSENT_LOWAT, &unsentBytes, sizeof unsentBytes);
#endif
}

void RtmpLink::read()
{
    try {
        qint64 fresh = 0;
        if (m_stage != Stage::Open) {
            const QByteArray greeting = m_socket->readAll();
            m_heard += greeting.size();
            m_handshake += greeting;
            m_ended = m_ended || !m_socket->isValid();
            shakeHands();
            if (m_stage != Stage::Open)
                return endIfClosed();
            m_received = 1 + 2 * HANDSHAKE_SIZE + m_handshake.size();
            fresh = m_handshake.size();
            m_reader.append(std::exchange(m_handshake, {}));
        }

        // What came while the last bytes were handled is taken in the same wake-up: nginx, for one, sends the rest
        // of a picture a moment after its first chunk.
        fresh += receive();
        for (int round = 1; fresh > 0; ++round) {
            if (m_received - m_acknowledged >= m_window / 2)
                send(numberMessage(RtmpMessage::Acknowledgement, quint32(m_acknowledged = m_received)));
            while (m_stage == Stage::Open) {
                const std::optional<RtmpMessage> message = m_reader.next();
                if (!message)
                    break;
                dispatch(*message);
            }
            if (m_stage != Stage::Open)
                return;
            if (round == MAX_READ_ROUNDS)
                break; // What is left in the socket wakes the loop again.
            fresh = receive();
        }
        endIfClosed();
    } catch (const DecodeError& error) {
        lose(QString::fromUtf8(error.what()));
    }
}

// A dialled socket is unbuffered: each read takes what the kernel holds straight into the chunk reader, with no size
// query and no copy through the socket's own buffer. An accepted one hands over what Qt has read.
qint64 RtmpLink::receive()
{
    constexpr qint64 READ_SIZE = 64 * 1024;
    qint64 total = 0;
    for (;;) {
        const qint64 read = m_socket->read(m_reader.space(READ_SIZE), READ_SIZE);
        m_reader.added(read);
        total += std::max<qint64>(0, read);
        m_ended = m_ended || read < 0;
        if (read < READ_SIZE) {
            m_received += total;
            m_heard += total;
            if (total > 0) {
                m_lastHeard.start();
                m_unanswered = 0;
            }
            return total;
        }
    }
}

// What is still read after the peer's close is handled; what would be sent then is dropped. An unbuffered socket
// whose write fails closes quietly, so the link is lost here.
void RtmpLink::write(const QByteArray& bytes)
{
    if (m_ended || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    if (!m_socket->isValid() || m_socket->write(bytes) < 0) {
        m_ended = true;
        lose(m_socket->errorString());
    }
}

// An unbuffered socket learns of the peer's close or an error in a failed read, and tells nobody.
void RtmpLink::endIfClosed()
{
    if (m_ended)
        lose(m_socket->errorString());
}

void RtmpLink::shakeHands()
{
    if (m_stage == Stage::Greeting) {
        if (!m_handshake.isEmpty() && m_handshake[0] != VERSION)
            throw DecodeError("the peer does not speak RTMP");
        if (m_handshake.size() < 1 + HANDSHAKE_SIZE)
            return;
        const QByteArray echo = m_handshake.sliced(1, HANDSHAKE_SIZE);
        m_handshake.remove(0, 1 + HANDSHAKE_SIZE);
        m_stage = Stage::Echo; // A failed write below makes it Lost.
        write(m_isClient ? echo : greeting() + echo);
    }
    if (m_stage == Stage::Echo && m_handshake.size() >= HANDSHAKE_SIZE) {
        m_handshake.remove(0, HANDSHAKE_SIZE);
        m_stage = Stage::Open;
        write(std::exchange(m_early, {}));
        if (m_stage == Stage::Open) {
            m_lastHeard.start();
            m_hearing = new QTimer(this);
            connect(m_hearing, &QTimer::timeout, this, &RtmpLink::checkHearing);
            m_hearing->start(HEARING_CHECK_MS);
        }
    }
}

void RtmpLink::dispatch(const RtmpMessage& message)
{
    switch (message.type) {
    case RtmpMessage::WindowSize:
        m_window = ByteReader(message.payload).u32();
        break;
    case RtmpMessage::UserControl:
        if (const auto control = RtmpUserControl::decode(message.payload);
            control.event == RtmpUserControl::PingRequest)
            send(RtmpUserControl{RtmpUserControl::PingResponse, control.subject}.toMessage());
        else
            m_listener->controlReceived(control);
        break;
    case RtmpMessage::Command:
        m_listener->commandReceived(RtmpCommand::decode(message.payload), message.streamId);
        break;
    case RtmpMessage::Audio:
    case RtmpMessage::Video:
    case RtmpMessage::Data:
        m_listener->mediaReceived(message);
        break;
    default:
        break;
    }
}

void RtmpLink::checkHearing()
{
    if (m_stage != Stage::Open || m_socket->bytesAvailable() > 0 || m_lastHeard.elapsed() < QUIET_MS)
        return;
    if (m_unanswered >= UNANSWERED_LIMIT && m_lastHeard.elapsed() >= SILENCE_LIMIT_MS)
        return lose(QStringLiteral("the peer does not answer"));
    ++m_unanswered;
    send(RtmpUserControl{RtmpUserControl::PingRequest, quint32(m_lastHeard.elapsed())}.toMessage());
}

void RtmpLink::lose(const QString& reason)
{
    if (std::exchange(m_stage, Stage::Lost) == Stage::Lost)
        return;
    if (m_hearing)
        m_hearing->stop();
    if (m_dialer)
        m_dialer->stop();
    const auto report = [this, reason] {
        m_socket->abort();
        if (m_listener)
            m_listener->linkLost(reason);
    };
    QMetaObject::invokeMethod(this, report, Qt::QueuedConnection);
}

void RtmpLink::close()
{
    m_listener = nullptr;
    setParent(QCoreApplication::instance());
    if (m_hearing)
        m_hearing->stop();
    if (m_dialer)
        m_dialer->stop();
    if (std::exchange(m_stage, Stage::Lost) != Stage::Open) {
        m_socket->abort();
        deleteLater();
        return;
    }

    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    QTimer::singleShot(LINGER_MS, this, &QObject::deleteLater);
    m_socket->flush();
    m_socket->disconnectFromHost();
}

} // namespace mirvala
