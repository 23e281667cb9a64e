/*
 * Calls all servers of a list at once and reports the first that answers. If none has answered
 * when the window ends, the probes are closed and a new round begins, until one wins or stop() is
 * called.
 */
#include "connectors/races/ServerRace.h"

#include <QRandomGenerator>

namespace mirvala {

ServerRace::ServerRace(ServerList& servers, const QString& name, Millis window, Topic<ServerSelectEvent> result)
    : log(name), _serverList(&servers), _result(result),
      _reconnectTimer(window, Timer::Once, [this] { onReconnectTimer(); })
{
}

void ServerRace::run()
{
    std::shuffle(_serverList->begin(), _serverList->end(), *QRandomGenerator::global());
    for (const ServerEntry& server : *_serverList) {
        probe(server);
        log.info(QString("run, connecting to %1:%2").arg(server.ip).arg(server.port));
    }
    _reconnectTimer.restart();
}

void ServerRace::stop()
{
    log.info("stop");
    closeProbes();
    _reconnectTimer.stop();
}

void ServerRace::reportAnswer(const ServerEntry& server)
{
    // Later answers are dropped; the losing probes stay open until the window ends or stop()
    // closes them.
    if (std::exchange(_success, true))
        return;
    _winner = {server.ip, server.port};
    send(_result, ServerSelectEvent(_winner)); // A copy, because the listener may destroy the race.
}

void ServerRace::onReconnectTimer()
{
    closeProbes();
    if (_success)
        return;
    log.info("onReconnectTimer, retry");
    prepareRetry();
    run();
}

} // namespace mirvala
