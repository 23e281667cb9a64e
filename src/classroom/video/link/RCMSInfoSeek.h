// Finds the listed media server that answers first and writes it into the configuration, where the clips read it.
#pragma once

#include "connectors/races/ServerRace.h"

namespace mirvala {

/// While a race runs its address is empty, which makes the clips wait. An empty list leaves the one server in place.
class RCMSInfoSeek : public QObject {
public:
    static RCMSInfoSeek& getInstance();

    // Each replaces the race of its kind that may still be running.
    void seek();
    void seekShamLive();

    /// Stops the races.
    void removeListener();

private:
    explicit RCMSInfoSeek(QObject* parent) : QObject(parent) {}

    void run(ServerRace& race, Topic<ServerSelectEvent> result, OptionalText& address, int& port,
             const QString& logLabel);

    std::unique_ptr<ServerRace> m_mediaRace;
    std::unique_ptr<ServerRace> m_shamLiveRace;
    Log m_log{"RCMSInfoSeek"};
};

} // namespace mirvala
