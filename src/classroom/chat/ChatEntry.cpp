#include "classroom/chat/ChatEntry.h"

#include "foundation/Config.h"
#include "runtime/Texts.h"

namespace mirvala {

bool ChatEntry::isFromTeacher() const
{
    return fromNodeID == config().hostID || fromNodeID == config().presenterID;
}

QString ChatEntry::header() const
{
    const auto called = [](int nodeId, const QString& name) {
        return nodeId == config().nodeID ? localized("MySelf") : nameAmongWords(name);
    };
    const QString receiver = called(toNodeID, toNodeID == 0 ? localized("AllPeaple") : toUserName);
    return called(fromNodeID, fromUserName) + ' ' + localized("SendTo") + ' ' + receiver;
}

} // namespace mirvala
