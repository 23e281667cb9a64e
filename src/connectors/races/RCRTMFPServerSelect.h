// The race of media servers in the direct media modes: the first to accept an RTMFP connection wins.
#pragma once

#include "connectors/races/ServerRace.h"
#include "streaming/NetConnection.h"

namespace mirvala {

namespace RCRTMFPServerSelectEvent {
inline constexpr Topic<ServerSelectEvent> Name{"RCRTMFPServerSelectEvent"};
}

/// A probe that remembers which server it calls.
struct RCRTMFPNetConnection : NetConnection {
    QString remoteAddress;
    qint32 remotePort = 3035;
};

class RCRTMFPServerSelect : public ServerRace {
public:
    explicit RCRTMFPServerSelect(ServerList& servers, const QString& name = "RCRTMFPServerSelect");

private:
    void probe(const ServerEntry& server) override;
    void closeProbes() override { _netConnectGroup.clear(); }

    std::vector<std::unique_ptr<RCRTMFPNetConnection>> _netConnectGroup;
};

} // namespace mirvala
