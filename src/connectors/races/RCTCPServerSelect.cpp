/*
 * Probes servers by opening a TCP connection to each and reporting those that connect. A failed
 * probe is just logged, and the race waits for the others or for the end of the window.
 */
#include "connectors/races/RCTCPServerSelect.h"

namespace mirvala {

// The window outlasts the probes' own time-out, so each of them has connected or failed when it ends.
RCTCPServerSelect::RCTCPServerSelect(ServerList& servers, const QString& name)
    : ServerRace(servers, name, Millis(config().connectTimeout) + 1ms, RCTCPServerSelectEvent::Name),
      _racesConferenceServers(name == MCU_SERVER_SELECT)
{
}

void RCTCPServerSelect::probe(const ServerEntry& server)
{
    RCTCPSocket* socket = _probes.emplace_back(RCTCPSocket::create()).get();
    const QString where = QString("%1:%2").arg(server.ip).arg(server.port);

    connect(socket, &QTcpSocket::connected, this, [this, socket, where] {
        log.info("connectHandler, connected with " + where);
        // The connection has served its purpose once it stands. Reporting comes last, since its
        // listener may destroy the race and the socket.
        socket->abort();
        reportAnswer({socket->rcRemoteAddress, socket->rcRemotePort});
    });
    connect(socket, &RCTCPSocket::failed, this, [this, where](RCTCPSocket::Failure failure) {
        log.info(RCTCPSocket::handlerName(failure) + ", " + where);
    });
    socket->connect(server.ip, server.port, Millis(config().connectTimeout));
}

void RCTCPServerSelect::prepareRetry()
{
    if (!_racesConferenceServers)
        return;
    // The next round runs on the configured list, whichever list the race was given. The check for
    // duplicates keeps repeated retries from adding a backup twice.
    _serverList = &config().mcuServerList;
    for (const ServerEntry& backup : config().mcuServerBackupList) {
        if (!_serverList->contains(backup))
            _serverList->append(backup);
    }
}

} // namespace mirvala
