// One client's connection to the media stand-in: admission, calls, and the streams that it has created.
#pragma once

#include "devserver/media/MediaServer.h"
#include "streaming/rtmp/RtmpLink.h"

namespace mirvala {

class ServedStream;

class MediaClient : private RtmpLink::Listener {
public:
    using Responder = std::function<void(std::optional<amf::Value>)>;

    MediaClient(MediaServer& server, QTcpSocket* socket);
    virtual ~MediaClient();

    void send(const RtmpMessage& message);
    // Reads 0 once cutLink() has reset the link, so a stream that outlives the link can still ask.
    qint64 backlog() const { return m_link ? m_link->backlog() : 0; }
    void call(const DataMessage& call, const Responder& responder);
    void cutLink() { m_link.reset(); }

private:
    void commandReceived(const RtmpCommand& command, quint32 streamId) override;
    void controlReceived(const RtmpUserControl& control) override;
    void mediaReceived(const RtmpMessage& message) override;
    // drop() erases the owning pointer and so destroys this client before it returns: nothing may
    // touch a member after this call.
    void linkLost(const QString&) override { m_server.drop(this); }

    void admit(const RtmpCommand& command);
    void createStream(const RtmpCommand& command);

    MediaServer& m_server;
    RtmpLink::Owned m_link;
    bool m_admitted = false;
    int m_lastTransaction = 0;
    std::map<int, Responder> m_responders;
    quint32 m_lastStreamId = 0;
    // Declared last and so destroyed first among the members: each stream keeps a reference to
    // this client and still uses it while it closes.
    std::map<quint32, std::unique_ptr<ServedStream>> m_streams;
};

} // namespace mirvala
