// The race of conference, record, document or media servers: the first to accept a TCP connection wins.
#pragma once

#include "connectors/races/ServerRace.h"
#include "protocol/link/RCTCPSocket.h"

namespace mirvala {

namespace RCTCPServerSelectEvent {
inline constexpr Topic<ServerSelectEvent> Name{"RCTCPServerSelectEvent"};
}

class RCTCPServerSelect : public ServerRace {
public:
    /// The race of this name takes the servers of `mcuServerBackupList` back after a window without a winner.
    static constexpr char MCU_SERVER_SELECT[] = "mcu.server.select";

    explicit RCTCPServerSelect(ServerList& servers, const QString& name = "RCTCPServerSelect");

private:
    void probe(const ServerEntry& server) override;
    void closeProbes() override { _probes.clear(); }
    void prepareRetry() override;

    bool _racesConferenceServers;
    std::vector<RCTCPSocket::Pointer> _probes;
};

} // namespace mirvala
