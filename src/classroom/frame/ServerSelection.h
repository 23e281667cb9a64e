// Logs in: races the listed servers, asks to connect, and finds another conference server when one fails for good.
#pragma once

#include "classroom/frame/FrameCollaborator.h"
#include "connectors/races/RCTCPServerSelect.h"

namespace mirvala {

class ServerSelection : public FrameCollaborator {
public:
    explicit ServerSelection(RCMainFrameBase& frame);

    void detach() override;

private:
    using Race = std::unique_ptr<RCTCPServerSelect>;

    void login();
    bool refusesForZendry();
    void raceConferenceServers();
    void reSelectMcuServer();
    Race race(ServerList& servers, const QString& name, QString& address, int& port, const QString& logLabel);

    Race m_conferenceRace;
    Race m_recordRace;
    Race m_documentRace;
};

} // namespace mirvala
