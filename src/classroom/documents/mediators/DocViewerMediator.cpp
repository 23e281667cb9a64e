#include "classroom/documents/mediators/DocViewerMediator.h"

#include "foundation/Config.h"
#include "meeting/proxies/MeetingProxy.h"

namespace mirvala {

DocViewerMediator::DocViewerMediator(const QString& preName, int tabID, const QString& type, const QString& logName)
    : ViewerMediator(preName + QString::number(tabID)), m_log(logName)
{
    docData = {.id = tabID, .type = type, .owner = config().nodeID};
}

ClassRequests& DocViewerMediator::requests()
{
    return facade().retrieveProxy<MeetingProxy>()->requests();
}

void DocViewerMediator::sendRecord(const QString& action, bool pageChanged)
{
    docData.from = config().nodeID;
    if (requests().canSend() && config().clientType != Config::CT_RECORDPLAYER) {
        if (std::exchange(m_inFlightNode, config().nodeID) != config().nodeID)
            m_recordsInFlight = 0;
        ++m_recordsInFlight;
        m_lastSentAt = Clock::elapsed();
    }
    requests().SendDocSharingRequest(docData.id, action, RCShareDataPack::packDocData(docData), pageChanged,
                                     RCShareDataPack::packDocPDUData(docData));
}

// A record that never comes back, or one sent under an earlier node id, would hold the others' out for good, so one
// sent long ago counts as arrived.
bool DocViewerMediator::ownRecordInFlight() const
{
    constexpr Millis longEnough = 10s;
    return m_recordsInFlight > 0 && m_inFlightNode == config().nodeID && Clock::elapsed() - m_lastSentAt < longEnough;
}

void DocViewerMediator::ownRecordReturned()
{
    if (m_recordsInFlight > 0)
        --m_recordsInFlight;
}

} // namespace mirvala
