// An RFB client whose socket is in the caller's hands, for tests, the fuzzer and the benchmark.
#pragma once

#include "foundation/Config.h"
#include "rfb/VNCClient.h"

namespace mirvala::test {

// Touches no network: written bytes gather until a flush, and each flush adds one entry, so
// writing "a" and "b" and then flushing records "ab".
class ScriptedSocket : public ISocket {
public:
    void writeBytes(const QByteArray& bytes) override { m_unflushed += bytes; }
    void flush() override { flushed += std::exchange(m_unflushed, {}); }
    bool isCaughtUp() const override { return caughtUp; }
    void sendKeyFrame(const KeyFrame& frame) override { keyFrames += frame; }
    void close() override {}
    void pause() override {}
    void resume() override {}

    // Set by the test to choose what isCaughtUp() tells the client.
    bool caughtUp = true;
    QList<QByteArray> flushed;
    QList<KeyFrame> keyFrames;

private:
    QByteArray m_unflushed;
};

/// The settings of the classroom's screen viewer.
inline void useUsualSettings(VNCClient& client)
{
    client.streamName = "1_Screen_1";
    client.useRemoteCursor = true;
    client.setEncoding(VNCConst::ENCODING_TIGHT);
    client.setJpegCompression(6);
    client.setColorDepth(16);
    client.setViewOnly(true);
}

class ScriptedClient : public VNCClient {
public:
    ScriptedClient()
        : VNCClient([this](const QString&, const QString&, RFBRole) {
              auto made = std::make_unique<ScriptedSocket>();
              // The client takes ownership of the socket, so this borrowed pointer is good only as
              // long as the client keeps it; a further attempt overwrites it.
              socket = made.get();
              ++attempts;
              return made;
          })
    {
        config().mediaServerAddr = "media.test";
        useUsualSettings(*this);
    }

    void start(RFBRole role)
    {
        connect(role);
        // Relies on connect() having run the factory before it returns, since socket is null until
        // then. Nothing else reports the connection, so it is announced by hand.
        socket->send(ISocket::CONNECTED);
    }

    void receive(const QByteArray& bytes) { socket->send(ISocket::DATA, bytes); }
    /// The flushes since the last call.
    QList<QByteArray> takeSent() { return std::exchange(socket->flushed, {}); }

    ScriptedSocket* socket = nullptr;
    int attempts = 0;
};

} // namespace mirvala::test
