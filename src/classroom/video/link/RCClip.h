// One connection to a media server, kept up until it is disconnected, and the channel for its streams' events.
#pragma once

#include "foundation/Log.h"
#include "protocol/pdu/DataPdus.h"
#include "runtime/Amf.h"
#include "runtime/Clock.h"
#include "runtime/Events.h"

#include <QPointer>

namespace mirvala {

class NetConnection;
class NetStream;
class PeerGroup;
class RCConferenceApe;
class RCRTMPConnector;
class RCVideoApe;

/// Besides its own events it carries those of MediaDataEvent.h.
class RCClip : public QObject, public Dispatcher {
public:
    static constexpr Topic<> NET_CONNECTED{"clip.net.connected"};
    static constexpr Topic<> NET_FAILURE{"clip.net.failure"};
    static constexpr Topic<> NET_CLOSED{"clip.net.closed"};
    /// At each tick of the reconnect timer that starts another attempt.
    static constexpr Topic<> NET_RECONNECT{"clip.net.reconnect"};
    static constexpr Topic<> PEER_CONNECTED{"peer.connected"};
    static constexpr Topic<> PEER_DISCONNECTED{"peer.disconnected"};

    // The peer ids of a stream that goes through the server, and of one that peers fetch themselves.
    static inline const QString CONNECT_TO_FMS = "connectToFMS";
    static inline const QString DIRECT_CONNECTIONS = "directConnections";

    enum class Kind { Live, ShamLive };

    explicit RCClip(Kind kind = Kind::Live);
    ~RCClip() override;

    /// Without a group id the last one stays.
    void connectMediaServer(const QString& groupId = {});
    void connectRecordServer();
    /// Also ends an attempt that is under way.
    void disconnect();
    /// Has the listed servers raced again; the first tick after that connects to the winner.
    void changeMediaServer();

    bool connected() const;
    NetConnection* connection() const;
    /// Counts the connections made. A stream that was opened under another number is dead.
    int connectionNumber() const { return m_connectionNumber; }

    QString mediaServerAddr() const;
    int mediaServerPort() const;
    QString mediaType() const;

    QString publishPeerID() const;
    /// The peer id from which the others play this client's streams.
    QString playPeerID() const;
    /// Sends "onMediaData" to every peer that plays directly from this client.
    void broadcast(const QByteArray& bytes);

    /// The recordings that the server can play, once it has said so.
    const std::optional<QStringList>& availableFlvs() const { return m_availableFlvs; }

    // Who owns a video channel: 0, "" and NR_NORMAL while that is not known.
    void setConferenceApe(RCConferenceApe* entity);
    void setVideoApe(RCVideoApe* entity);
    int getNodeIdByChannelid(int channelId) const;
    QString getNameByChannelid(int channelId) const;
    int getOwnerRoleByChannelid(int channelId) const;

    // From the server, or from a recorded stream.
    void onAppData(const amf::Object& data);
    void seekAppXMLData(double time);

private:
    void onReconnectTimer();
    bool attemptUnderWay();
    void connectByRtmp(const QString& address, int port);
    void connectDirectly();
    void answerServerCalls(NetConnection& connection);
    void SetAvailableFlvs(const amf::Array& names);
    void takeConnection(NetConnection* connection);
    void loseConnection(Topic<> event);
    std::shared_ptr<RCNodeInfoRecordPdu> ownerOf(int channelId) const;

    const Kind m_kind;
    Log m_log{"RCClip"};
    bool m_servesRecording = false;
    QString m_groupID;

    std::unique_ptr<RCRTMPConnector> m_connector;
    std::unique_ptr<PeerGroup> m_peerGroup;
    QPointer<NetConnection> m_connection;
    /// The pending attempt as the last tick found it, and how much its server had sent by then.
    QPointer<NetConnection> m_attemptSeen;
    qint64 m_attemptHeard = 0;
    int m_connectionNumber = 0;
    QList<QPointer<NetStream>> m_peerStreams;
    std::optional<QStringList> m_availableFlvs;

    QPointer<RCConferenceApe> m_confApe;
    QPointer<RCVideoApe> m_videoApe;
    Timer m_reconnectTimer;
};

} // namespace mirvala
