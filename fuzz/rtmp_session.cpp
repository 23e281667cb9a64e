// What a media server sends once a connection is up and a stream plays, over a real socket: answers, status reports,
// calls, user control events and media, to the connection and the stream. Any bytes are read, or end the connection
// with its report, and the stream and the connection can be closed afterwards.
//
// The server here answers the connection, the new stream and its play request as a server would, and then sends the
// input as it stands, so that the chunk stream goes on from where its answers left it.
#include "streaming/MediaDevices.h"
#include "streaming/NetConnection.h"
#include "streaming/NetStream.h"
#include "streaming/rtmp/Chunks.h"
#include "support/Input.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

using namespace mirvala;

namespace {

constexpr int HANDSHAKE_SIZE = 1536;

/// Runs the event loop until `done` or a second has passed.
void runUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && !clock.hasExpired(1000))
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
}

class Server : public QObject {
public:
    Server()
    {
        m_listener.listen(QHostAddress::LocalHost);
        connect(&m_listener, &QTcpServer::newConnection, this, [this] {
            delete std::exchange(m_client, m_listener.nextPendingConnection());
            m_client->setParent(this);
            m_shaken = 0;
            m_pending.clear();
            m_reader = {};
            m_written = 0;
            connect(m_client, &QTcpSocket::readyRead, this, &Server::read);
        });
    }

    QString url() const { return QString("rtmp://127.0.0.1:%1/live").arg(m_listener.serverPort()); }

    /// What is sent after the play request.
    void prepare(const QByteArray& input)
    {
        m_input = input;
        m_sent = false;
    }

    bool sent() const { return m_sent; }
    /// Everything written on this connection, the handshake's included.
    qint64 written() const { return m_written; }

    void hangUp() { delete std::exchange(m_client, nullptr); }

private:
    void read()
    {
        QByteArray bytes = m_client->readAll();
        // The client's first and third handshake packets; the second is ours.
        while (m_shaken < 2 && !bytes.isEmpty()) {
            m_pending += bytes;
            bytes.clear();
            const qsizetype packet = m_shaken == 0 ? 1 + HANDSHAKE_SIZE : HANDSHAKE_SIZE;
            if (m_pending.size() < packet)
                return;
            if (m_shaken++ == 0)
                write('\3' + QByteArray(2 * HANDSHAKE_SIZE, '\0'));
            bytes = m_pending.sliced(packet);
            m_pending.clear();
        }
        m_reader.append(bytes);
        try {
            while (const std::optional<RtmpMessage> message = m_reader.next()) {
                if (message->type == RtmpMessage::Command)
                    answer(RtmpCommand::decode(message->payload), message->streamId);
            }
        } catch (const DecodeError&) {
            std::abort(); // The client wrote what it cannot read itself.
        }
    }

    void answer(const RtmpCommand& command, quint32 streamId)
    {
        if (command.name == u"connect") {
            send(RtmpCommand{"_result", {NetStatus{netstatus::CONNECT_SUCCESS}.toAmf()}, command.transaction});
        } else if (command.name == u"createStream") {
            send(RtmpCommand{"_result", {1}, command.transaction});
        } else if (command.name == u"play" && streamId == 1 && !m_sent) {
            write(m_input);
            m_sent = true;
        }
    }

    void send(const RtmpCommand& command) { write(toChunks(command.toMessage(), 128)); }

    void write(const QByteArray& bytes)
    {
        m_client->write(bytes);
        m_written += bytes.size();
    }

    QTcpServer m_listener;
    QTcpSocket* m_client = nullptr;
    int m_shaken = 0;
    QByteArray m_pending;
    ChunkReader m_reader;
    QByteArray m_input;
    bool m_sent = false;
    qint64 m_written = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::needEventLoop();
    fuzzing::quietLog();
    [[maybe_unused]] static const bool devices = (MediaDevices::useTestDevices(), true);
    static Server server;
    server.prepare(fuzzing::bytesOf(data, size));

    auto connection = std::make_unique<NetConnection>();
    std::unique_ptr<NetStream> stream;
    bool ended = false;
    connection->setCallHandler("onBWDone", [](const amf::Array&) { return amf::Value(); });
    connection->listen(NET_STATUS, connection.get(), [&](const NetStatus& status) {
        if (status.code == netstatus::CONNECT_SUCCESS) {
            stream = std::make_unique<NetStream>(connection.get());
            stream->play("class");
        } else {
            ended = true;
        }
    });
    connection->open(server.url());

    // Until the connection has read all that was sent, or has ended.
    runUntil([&] { return ended || (server.sent() && connection->heardFromServer() >= server.written()); });
    QCoreApplication::processEvents();

    stream.reset();
    connection->close();
    connection.reset();
    server.hangUp();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
