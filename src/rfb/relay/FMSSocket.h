// Carries the RFB byte stream over a live data stream of the media server.
#pragma once

#include "rfb/relay/ISocket.h"
#include "rfb/wire/RFBReader.h"
#include "runtime/Clock.h"
#include "streaming/NetConnection.h"
#include "streaming/NetStream.h"

namespace mirvala {

class RelayClientHandler;

/// Everybody plays the stream, the publisher too. Only the publisher writes, through a relay to its local RFB server.
/// A viewer gets nothing before a key frame. A closed socket is never reopened.
class FMSSocket : public ISocket {
public:
    /// `connection` is the server's address, with any further arguments for the server behind ";".
    FMSSocket(const QString& connection, const QString& streamName, RFBRole role);

    void writeBytes(const QByteArray& bytes) override { _writeBuffer += bytes; }
    void flush() override;
    bool isCaughtUp() const override;
    void sendKeyFrame(const KeyFrame& frame) override;
    void close() override;

    /// The publisher never pauses: its reading is what drives the RFB server for everybody.
    void pause() override;
    /// What passed meanwhile is lost, so the viewer asks for a key frame and waits for it.
    void resume() override;

private:
    void onNetConnectionStatus(const NetStatus& status);
    void onNetStreamStatus(const NetStatus& status);
    void initRelay();
    void onRelayEnded(const QString& reason);
    void dropRelay();
    void play();
    void end();

    void onMessage(const DataMessage& message);
    void onData(const QByteArray& bytes);
    void onKeyFrame(const amf::Value& message);
    void requestKeyFrame();

    Log logger;
    const QString _streamName;
    const RFBRole m_role;
    NetConnection _netConnection;
    NetStream _downStream{&_netConnection};
    RelayClientHandler* _relayClient = nullptr;
    bool _closed = false;
    bool m_paused = false;
    bool _hasKeyFrame = false;
    bool m_serverHasSpoken = false;
    bool m_wasPublished = false;
    Millis _waitingKeyFrameBegin{0};
    qint64 m_playedBytes = 0;
    QByteArray _writeBuffer;
};

} // namespace mirvala
