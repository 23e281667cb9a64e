// What the plug-in programs on this computer answer, over a real WebSocket: the media (8001), capture and screen
// (8002) and recording (8003) channels read any frame, or log and drop it, and each can be closed afterwards.
//
// The first byte chooses the channel and, by its bits, how it is used. Each frame that follows is a length byte and
// that many bytes, so that one input can answer a version request and then go on.
#include "classroom/recording/RCLocalRecord.h"
#include "classroom/screen/ScreenPluginLink.h"
#include "connectors/plugins/RCSocket.h"
#include "connectors/plugins/RCWebSocket.h"
#include "foundation/Config.h"
#include "foundation/Settings.h"
#include "support/Input.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWebSocket>
#include <QWebSocketServer>

using namespace mirvala;

namespace {

/// Runs the event loop until `done` or a second has passed; false then.
bool runUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.hasExpired(1000))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

/// The plug-in's side: one listener for the three ports, which answers the newest connection.
class Plugin : public QObject {
public:
    Plugin()
    {
        m_listener.listen(QHostAddress::LocalHost);
        connect(&m_listener, &QWebSocketServer::newConnection, this, [this] {
            delete std::exchange(m_client, m_listener.nextPendingConnection());
            m_client->setParent(this);
            connect(m_client, &QWebSocket::binaryMessageReceived, this, [this] { ++m_commands; });
            connect(m_client, &QWebSocket::pong, this, [this] { m_ponged = true; });
        });
        settings().mediaPluginPort = settings().capturePluginPort = settings().recordPluginPort =
            m_listener.serverPort();
    }

    /// Once the channel has asked its first question.
    bool awaitCommand()
    {
        return runUntil([this] { return m_client && m_commands > 0; });
    }

    /// Returns when the channel has read every frame, or has closed.
    void answer(const QByteArrayList& frames)
    {
        for (const QByteArray& frame : frames)
            m_client->sendBinaryMessage(frame);
        m_ponged = false;
        m_client->ping();
        runUntil([this] { return m_ponged || m_client->state() != QAbstractSocket::ConnectedState; });
    }

    void hangUp()
    {
        delete std::exchange(m_client, nullptr);
        m_commands = 0;
    }

private:
    QWebSocketServer m_listener{"plugin", QWebSocketServer::NonSecureMode};
    QWebSocket* m_client = nullptr;
    int m_commands = 0;
    bool m_ponged = false;
};

QByteArrayList framesOf(const QByteArray& bytes)
{
    QByteArrayList frames;
    for (qsizetype at = 1; at < bytes.size();) {
        const qsizetype length = quint8(bytes[at]);
        frames << bytes.mid(at + 1, length);
        at += 1 + length;
    }
    return frames;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::needEventLoop();
    fuzzing::quietLog();
    static Plugin plugin;
    if (size == 0)
        return 0;

    config() = {};
    config().forceUpdate = data[0] & 4;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        std::unique_ptr<QObject> channel;
        switch (data[0] % 4) {
        case 0: {
            auto media = std::make_unique<RCWebSocket>(1);
            media->webSocketConnect();
            channel = std::move(media);
            break;
        }
        case 1: {
            auto capture =
                std::make_unique<RCSocket>(PluginSocket::loopback(settings().capturePluginPort),
                                           data[0] & 8 ? RCSocket::PUBLISHING_STREAM : "_classsound", [] { return 0; });
            capture->webSocketConnect();
            channel = std::move(capture);
            break;
        }
        case 2: {
            auto record = std::make_unique<RCLocalRecord>();
            record->getWebSocketConnect();
            channel = std::move(record);
            break;
        }
        default: {
            auto screen = std::make_unique<ScreenPluginLink>(Log("fuzz"));
            screen->prepare(data[0] & 8);
            channel = std::move(screen);
        }
        }
        if (plugin.awaitCommand())
            plugin.answer(framesOf(bytes));
    }
    plugin.hangUp();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
