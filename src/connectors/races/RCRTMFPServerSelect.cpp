/*
 * Probes media servers by opening an RTMFP connection to each and reporting those that accept. The
 * base class runs the window and picks the winner.
 */
#include "connectors/races/RCRTMFPServerSelect.h"

#include "runtime/Addresses.h"

namespace mirvala {

RCRTMFPServerSelect::RCRTMFPServerSelect(ServerList& servers, const QString& name)
    : ServerRace(servers, name, Millis(config().connectTimeout), RCRTMFPServerSelectEvent::Name)
{
}

void RCRTMFPServerSelect::probe(const ServerEntry& server)
{
    auto* connection = _netConnectGroup.emplace_back(std::make_unique<RCRTMFPNetConnection>()).get();
    connection->remoteAddress = server.ip;
    connection->remotePort = server.port;
    connection->listen(NET_STATUS, this, [this, connection](const NetStatus& status) {
        const bool accepted = status.code == netstatus::CONNECT_SUCCESS;
        log.info(status.code);
        // The first status, good or bad, ends the probe. Closing comes before reporting because a
        // listener may destroy the race, and this connection with it.
        connection->close();
        if (accepted)
            reportAnswer({connection->remoteAddress, connection->remotePort});
    });
    connection->open(QString("rtmfp://%1:%2/").arg(hostInAddress(server.ip)).arg(server.port));
}

} // namespace mirvala
