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
    connect(socket, &QTcpSocket::errorOccurred, this, [this] { lose(m_socket->errorString()); });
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
    socket->connectToHost(host, port);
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
        m_socket->write(toChunks(message, CHUNK_SIZE));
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
        shakeHands();
        if (m_stage != Stage::Open)
            return;

        const QByteArray bytes = m_socket->readAll();
        m_received += bytes.size();
        if (m_received - m_acknowledged >= m_window / 2)
            send(numberMessage(RtmpMessage::Acknowledgement, quint32(m_acknowledged = m_received)));

        m_reader.append(bytes);
        while (m_stage == Stage::Open) {
            const std::optional<RtmpMessage> message = m_reader.next();
            if (!message)
                break;
            dispatch(*message);
        }
    } catch (const DecodeError& error) {
        lose(QString::fromUtf8(error.what()));
    }
}

void RtmpLink::shakeHands()
{
    if (m_stage == Stage::Greeting) {
        if (m_socket->peek(1) != QByteArray(1, VERSION))
            throw DecodeError("the peer does not speak RTMP");
        if (m_socket->bytesAvailable() < 1 + HANDSHAKE_SIZE)
            return;
        const QByteArray echo = m_socket->read(1 + HANDSHAKE_SIZE).sliced(1);
        m_socket->write(m_isClient ? echo : greeting() + echo);
        m_stage = Stage::Echo;
    }
    if (m_stage == Stage::Echo && m_socket->bytesAvailable() >= HANDSHAKE_SIZE) {
        m_socket->skip(HANDSHAKE_SIZE);
        m_socket->write(std::exchange(m_early, {}));
        m_received = 1 + 2 * HANDSHAKE_SIZE;
        m_stage = Stage::Open;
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

void RtmpLink::lose(const QString& reason)
{
    if (std::exchange(m_stage, Stage::Lost) == Stage::Lost)
        return;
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
