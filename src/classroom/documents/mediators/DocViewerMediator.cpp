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
    requests().SendDocSharingRequest(docData.id, action, RCShareDataPack::packDocData(docData), pageChanged,
                                     RCShareDataPack::packDocPDUData(docData));
}

} // namespace mirvala
