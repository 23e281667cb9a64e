#include "classroom/video/link/RCMSInfoSeek.h"

#include "classroom/video/link/PlayModes.h"
#include "connectors/races/RCRTMFPServerSelect.h"
#include "connectors/races/RCTCPServerSelect.h"

namespace mirvala {
namespace {

constexpr int DEFAULT_MEDIA_PORT = 3035;

} // namespace

RCMSInfoSeek& RCMSInfoSeek::getInstance()
{
    static QPointer<RCMSInfoSeek> instance;
    if (!instance)
        instance = new RCMSInfoSeek(QCoreApplication::instance());
    return *instance;
}

void RCMSInfoSeek::seek()
{
    Config& c = config();
    if (c.mediaServerList.isEmpty())
        return;

    if (c.mediaType == Config::MEDIA_CS || playmode::isRecordPlayer()) {
        m_mediaRace = std::make_unique<RCTCPServerSelect>(c.mediaServerList, "ms_tcp_server_select");
        run(*m_mediaRace, RCTCPServerSelectEvent::Name, c.mediaServerAddr, c.mediaServerPort, "onMsTcpSelect");
    } else {
        m_mediaRace = std::make_unique<RCRTMFPServerSelect>(c.mediaServerList, "ms_udp_server_select");
        run(*m_mediaRace, RCRTMFPServerSelectEvent::Name, c.mediaServerAddr, c.mediaServerPort, "onMsUdpSelect");
    }
}

void RCMSInfoSeek::seekShamLive()
{
    Config& c = config();
    if (!playmode::mayUseShamLive() || c.shamLiveServerList.isEmpty())
        return;

    m_shamLiveRace = std::make_unique<RCTCPServerSelect>(c.shamLiveServerList, "ms_shamlive_tcp_server_select");
    run(*m_shamLiveRace, RCTCPServerSelectEvent::Name, c.shamLiveServerAddr, c.shamLiveServerPort,
        "onMsShamLiveTcpSelect");
}

void RCMSInfoSeek::removeListener()
{
    m_mediaRace.reset();
    m_shamLiveRace.reset();
}

void RCMSInfoSeek::run(ServerRace& race, Topic<ServerSelectEvent> result, OptionalText& address, int& port,
                       const QString& logLabel)
{
    address = "";
    port = DEFAULT_MEDIA_PORT;
    race.listen(result, this, [this, &address, &port, logLabel](const ServerSelectEvent& winner) {
        m_log.info(QString("%1, %2:%3").arg(logLabel, winner.remoteAddress).arg(winner.remotePort));
        address = winner.remoteAddress;
        port = winner.remotePort;
    });
    race.run();
}

} // namespace mirvala
