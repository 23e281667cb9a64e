/*
 * Picks the servers a session uses and decides when the link is asked for. A login passes the
 * customer's time checks, then enters at once as a record player, sends CONNECT with the
 * configured address, or races the conference list and sends CONNECT once a server wins. A race
 * writes its winner straight into the shared config. A socket failure with the reselect cause
 * rearranges the conference lists and races them again.
 */
#include "classroom/frame/ServerSelection.h"

#include "classroom/video/link/RCMSInfoSeek.h"
#include "foundation/DateUtil.h"
#include "foundation/Util.h"

namespace mirvala {
namespace {

constexpr int CONFERENCE_PORT = 3428;
constexpr int RECORD_PORT = 3035;
constexpr int DOCUMENT_PORT = 80;

constexpr Millis EARLIEST_ENTRY = 48h;
constexpr Millis TRANSCODING_TIME = 1h;

bool isRecordPlayer()
{
    return config().clientType == Config::CT_RECORDPLAYER;
}

/// Nothing when either time is unknown or could not be read.
std::optional<Millis> fromServerTimeTo(const QString& dateText)
{
    const QDateTime date = dateText.isEmpty() ? QDateTime() : DateUtil::ParseDate(dateText);
    if (!config().serverTime || !config().serverTime->isValid() || !date.isValid())
        return std::nullopt;
    // Positive while the date lies ahead of the server's clock, negative once it has passed;
    // refusesForZendry() relies on that sign.
    return Millis(DateUtil::wallClockSpan(*config().serverTime, date));
}

} // namespace

ServerSelection::ServerSelection(RCMainFrameBase& frame) : FrameCollaborator(frame)
{
    frame.listen(RCMainFrameEvent::LOG_IN, this, &ServerSelection::login);
    m_facade.listen(notify::SOCKET_DOWN, this, [this](const LinkFailure& failure) {
        if (failure.error == RCEventType_E::causeText(RCEventType_E::RESELECT_MCU))
            reSelectMcuServer();
    });
}

void ServerSelection::detach()
{
    FrameCollaborator::detach();
    m_conferenceRace.reset();
    // The seeker is a shared instance, not owned here, so its listener is taken off explicitly;
    // the races are owned and end with reset().
    RCMSInfoSeek::getInstance().removeListener();
    m_recordRace.reset();
    m_documentRace.reset();
}

void ServerSelection::login()
{
    Config& c = config();
    m_log.info("login, print system info : " + Util::getSystemInfo());
    if (c.customer == Config::customerZendry && refusesForZendry())
        return;

    if (isRecordPlayer()) {
        m_meeting.onJoinConference();
        m_facade.send(notify::CONNECTTED);
    } else if (!c.mcuServerList.isEmpty()) {
        c.mcuServerAddr.clear();
        c.mcuServerPort = CONFERENCE_PORT;
        raceConferenceServers();
    } else {
        m_facade.send(notify::CONNECT);
    }

    RCMSInfoSeek::getInstance().seek();
    RCMSInfoSeek::getInstance().seekShamLive();

    // The record and document races start on all three paths above, and their winners only fill in
    // the config: no notification follows.
    if (!c.recordServerList.isEmpty()) {
        c.recordServerAddr.clear();
        c.recordServerPort = RECORD_PORT;
        m_recordRace =
            race(c.recordServerList, "record_server_select", c.recordServerAddr, c.recordServerPort, "onRecordSelect");
    }
    if (!c.docServerList.isEmpty()) {
        c.docServerAddr.clear();
        c.docServerPort = DOCUMENT_PORT;
        m_documentRace = race(c.docServerList, "doc_server_select", c.docServerAddr, c.docServerPort, "onDocSelect");
    }
}

bool ServerSelection::refusesForZendry()
{
    const auto untilBegin = fromServerTimeTo(config().beginTime);
    const auto untilEnd = fromServerTimeTo(config().endTime);

    // An unknown time never refuses, as each optional is tested before it is read. A begin time 49
    // hours ahead refuses; exactly 48 does not. A recording whose class ended 20 minutes ago has
    // untilEnd at -20 minutes, negated 20, under the hour, so the transcoding prompt shows.
    if (untilBegin && *untilBegin > EARLIEST_ENTRY)
        m_frame.showClassTimePrompt();
    else if (isRecordPlayer() && config().streamNameOfRecord.isEmpty())
        m_frame.showRecordInexistencePrompt();
    else if (isRecordPlayer() && untilEnd && -*untilEnd < TRANSCODING_TIME)
        m_frame.showRecordTranscodingPrompt();
    else
        return false;
    return true;
}

void ServerSelection::raceConferenceServers()
{
    Config& c = config();
    m_conferenceRace =
        race(c.mcuServerList, RCTCPServerSelect::MCU_SERVER_SELECT, c.mcuServerAddr, c.mcuServerPort, "onMcuSelect");
    m_conferenceRace->listen(RCTCPServerSelectEvent::Name, this, [this] { m_facade.send(notify::CONNECT); });
}

// The failed server waits in the backup list until the others have failed too. It is known by its port as well as
// its host: several servers may share one host, and setting aside another one would leave only the failed one.
void ServerSelection::reSelectMcuServer()
{
    Config& c = config();
    m_log.info(QString("reSelectMcuServer, %1").arg(c.mcuServerList.size()));

    const auto failed = std::ranges::find(c.mcuServerList, ServerEntry{c.mcuServerAddr, c.mcuServerPort});
    // With A, B and C listed, A failing leaves B, C and backup A; B failing leaves C and backup A,
    // B; C failing restores A, B, C and empties the backup. The iterator found above is not used
    // in this branch, since the assignment replaces the list.
    if (c.mcuServerList.size() == 1) {
        c.mcuServerList = std::exchange(c.mcuServerBackupList, {}) + c.mcuServerList;
    } else if (failed != c.mcuServerList.end()) {
        c.mcuServerBackupList.append({c.mcuServerAddr, c.mcuServerPort});
        c.mcuServerList.erase(failed);
    } else {
        // The engine has given up, so the only server there is gets another try, once the model has a new node id.
        later(0ms, [this] { m_facade.send(notify::CONNECT); });
        return;
    }
    m_log.info("getServerSelected");
    raceConferenceServers();
}

ServerSelection::Race ServerSelection::race(ServerList& servers, const QString& name, QString& address, int& port,
                                            const QString& logLabel)
{
    // The address and port are captured by reference and written when the winner arrives, so they
    // must outlive the race; callers pass config fields. Listening comes before run() so that an
    // early result is not missed.
    auto race = std::make_unique<RCTCPServerSelect>(servers, name);
    race->listen(RCTCPServerSelectEvent::Name, this,
                 [this, &address, &port, logLabel](const ServerSelectEvent& winner) {
                     m_log.info(QString("%1, %2:%3").arg(logLabel, winner.remoteAddress).arg(winner.remotePort));
                     address = winner.remoteAddress;
                     port = winner.remotePort;
                 });
    race->run();
    return race;
}

} // namespace mirvala
