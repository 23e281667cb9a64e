// The RTMFP connection of the direct media modes, and the peer group on it when the configuration asks for one.
#pragma once

#include "connectors/media/NetGroup.h"
#include "foundation/Log.h"
#include "runtime/Clock.h"
#include "runtime/Numbers.h"

namespace mirvala {

struct PeerConnection {
    QString sender; ///< The own peer id.
    NetConnection* connection = nullptr;
    QString group; ///< Empty without the peer group.
};

namespace PeerGroupEvent {

inline constexpr Topic<PeerConnection> CONNECT{"PeerGroupConnected"};
// With the details of the status.
inline constexpr Topic<QString> DISCONNECT{"PeerGroupDisconnected"};
inline constexpr Topic<QString> FAILED{"PeerGroupFailed"};
// With the message.
inline constexpr Topic<amf::Object> POST{"PeerGroupEventPost"};
inline constexpr Topic<amf::Object> RECEIVE{"PeerGroupEventReceive"};
// With the neighbour's group address.
inline constexpr Topic<QString> NEIGHBOR_CONNECT{"PeerGroupNeighborConnect"};
inline constexpr Topic<QString> NEIGHBOR_DISCONNECT{"PeerGroupNeighborDisconnect"};
// With the name of a stream that is published in the group.
inline constexpr Topic<QString> PUBLISH_NOTIFY{"PeerGroupMulticastStreamPublishNotify"};
// With the stream of a peer that plays directly from this node.
inline constexpr Topic<NetStream*> NETSTREAM_CONNECT{"NetStreamConnect"};
inline constexpr Topic<NetStream*> NETSTREAM_DISCONNECT{"NetStreamDisconnect"};

} // namespace PeerGroupEvent

/// Retries nothing. A listener may disconnect or destroy it.
class PeerGroup : public QObject, public Dispatcher {
public:
    static constexpr char LOCAL_CONNECTION[] = "localconnection";
    static constexpr char CIRRUS_CONNECTION[] = "cirrusconnection";
    static constexpr char LOCAL_SERVER[] = "rtmfp:";

    struct Neighbor {
        QString neighborID;
        QString peerID;
    };

    /// `server` is "host:port". With a group id, even an empty one, it connects at once.
    explicit PeerGroup(const QString& connectionType = LOCAL_CONNECTION, const OptionalText& server = {},
                       const OptionalText& groupID = {}, const QString& multicastAddress = "239.0.0.255:30304",
                       const QString& path = {});

    /// An empty group id stands for a random one.
    void connect(const QString& connectionType = LOCAL_CONNECTION, const QString& groupID = {},
                 const QString& multicastAddress = "239.0.0.255:30310", const QString& path = {});
    void disconnect();

    /// Stamps the message with its `sender`. Nothing happens without a joined group.
    void post(amf::Object message);
    std::optional<Neighbor> getNeighbor(const QString& neighborID) const;

    /// Null until CONNECT and after the end.
    NetConnection* connection() { return _connected ? &_netConnection : nullptr; }
    /// None before the first connect().
    OptionalText groupSpec() const;

    QList<Neighbor> neighbors;
    /// The connection's near id, or its group address once the group is joined.
    QString peerID;

protected:
    virtual std::unique_ptr<NetGroup> createGroup() { return std::make_unique<NetGroup>(); }

private:
    void onConnectionStatus(const NetStatus& status) { onStatus({status}); }
    void onStatus(PeerStatus status);
    void onConnectionUp();
    void onGroupJoined(const QString& group);
    void onNeighborStatus(const PeerStatus& status, bool arrived);
    void logStatistics() const;

    Log log{"PeerGroup"};
    QString _server;
    bool _connected = false;
    std::optional<GroupSpecifier> _groupSpec;
    NetConnection _netConnection;
    std::unique_ptr<NetGroup> _netGroup;
    Timer _qos_timer;
};

} // namespace mirvala
