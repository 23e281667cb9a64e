// Chooses one server of a list by calling all at once, again and again, until one answers.
#pragma once

#include "foundation/Config.h"
#include "foundation/Log.h"
#include "runtime/Clock.h"
#include "runtime/Events.h"

namespace mirvala {

struct ServerSelectEvent {
    QString remoteAddress;
    qint32 remotePort = 0;
};

/// A race reports at most once in its life, and never a failure. The winning probe is closed: the owner connects
/// anew. The listener may stop or destroy the race.
class ServerRace : public QObject, public Dispatcher {
public:
    /// Shuffles the list, probes every entry and starts the window after which that is repeated.
    void run();
    void stop();

    const ServerList& serverlist() const { return *_serverList; }
    /// The winner, once there is one.
    QString remoteAddress() const { return _winner.remoteAddress; }
    qint32 remotePort() const { return _winner.remotePort; }

protected:
    ServerRace(ServerList& servers, const QString& name, Millis window, Topic<ServerSelectEvent> result);

    virtual void probe(const ServerEntry& server) = 0;
    virtual void closeProbes() = 0;
    /// Runs between a window without a winner and the next.
    virtual void prepareRetry() {}

    void reportAnswer(const ServerEntry& server);

    Log log;
    ServerList* _serverList; ///< The caller's own list, which must outlive the race.

private:
    void onReconnectTimer();

    Topic<ServerSelectEvent> _result;
    bool _success = false;
    ServerSelectEvent _winner{{}, 3035};
    Timer _reconnectTimer;
};

} // namespace mirvala
