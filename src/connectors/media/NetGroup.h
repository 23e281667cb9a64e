// A peer group on a media connection: what RTMFP would provide, and what is left of it over RTMP.
#pragma once

#include "streaming/NetConnection.h"

namespace mirvala {

class NetStream;

struct GroupSpecifier {
    enum Option {
        Multicast = 1,
        ServerChannel = 2,
        Posting = 4,
        Routing = 8,
        ObjectReplication = 16,
        IpMulticastMemberUpdates = 32,
    };

    QString name;
    int options = 0;
    QString multicastAddress;

    /// The text by which members name the group to each other.
    QString toText() const;
};

/// A status of a connection, its group or a peer's stream; each code fills what it needs.
struct PeerStatus : NetStatus {
    QString group;
    QString neighbor;
    QString peerID;
    QString name;
    amf::Object message;
    NetStream* stream = nullptr;
};

/// RTMP has no groups, so joining this one fails, through the connection's status, and it never has a member to
/// send to. A transport that has them overrides the operations and raises STATUS.
class NetGroup : public QObject, public Dispatcher {
public:
    static constexpr Topic<PeerStatus> STATUS{"netGroupStatus"};

    virtual void join(NetConnection& connection, const QString& specification) { connection.joinGroup(specification); }
    virtual QString groupAddressOf(const QString& peerId) const { return peerId; }
    virtual void sendToAllNeighbors(const amf::Object& /*message*/) {}
    virtual void post(const amf::Object& /*message*/) {}
    /// For the log: the estimated members, the receive mode, the replication strategy and the traffic.
    virtual QString statistics() const { return "not joined"; }
};

} // namespace mirvala
