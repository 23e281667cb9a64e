/*
 * Sets up the frame's mediator and this client's node id, then waits for the CONNECT notification
 * before it asks the meeting proxy to connect. The id is stored in the shared configuration, from
 * which the later request reads it along with the server's address and the user's name.
 */
#include "classroom/frame/AppMediator.h"

#include "classroom/frame/MainFrameMediator.h"
#include "foundation/Config.h"
#include "foundation/Util.h"
#include "meeting/proxies/MeetingProxy.h"

namespace mirvala {
namespace {

constexpr int TOP_NODE_ID = 101;

// The first match wins, so a user configured as both host and presenter connects as NR_MASTER.
int configuredRole()
{
    if (config().isHost())
        return NR_MASTER;
    if (config().isPresenter())
        return NR_SLAVE;
    return config().isAssistant() ? NR_ASSISTANT : NR_NORMAL;
}

} // namespace

AppMediator::AppMediator(RCMainFrameBase& frame) : Mediator(NAME)
{
    facade().registerMediator(std::make_unique<MainFrameMediator>(frame));
    facade().listen(notify::CONNECT, this, &AppMediator::connectToConference);

    // Comes before the two tests below, which copy the new id; a user who is both host and
    // presenter has it in both fields.
    config().nodeID = Util::genarateNodeID();
    if (config().isHost())
        config().hostID = config().nodeID;
    if (config().isPresenter())
        config().presenterID = config().nodeID;
}

void AppMediator::connectToConference()
{
    const Config& c = config();
    m_log.info(QString("handleNotification, connect:ip=%1,port=%2,nodeid=%3,userID=%4,confid=%5,name=%6,userRole=%7")
                   .arg(c.mcuServerAddr, QString::number(c.mcuServerPort), QString::number(c.nodeID),
                        textOrNull(c.userID), textOrNull(c.confID), c.userName, textOrNull(c.userRole)));
    facade().retrieveProxy<MeetingProxy>()->SendConnectRequest(c.mcuServerAddr, c.mcuServerPort, c.userName, c.nodeID,
                                                               c.confID, TOP_NODE_ID, configuredRole());
}

} // namespace mirvala
