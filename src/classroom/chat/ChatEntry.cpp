/*
 * Tells who wrote a message and to whom, preferring what was noted on arrival to the present
 * configuration.
 */
#include "classroom/chat/ChatEntry.h"

#include "foundation/Config.h"
#include "runtime/Texts.h"

namespace mirvala {

bool ChatEntry::isFromTeacher() const
{
    // A noted false stands, even if the writer is the presenter by now.
    return fromTeacher.value_or(fromNodeID == config().hostID || fromNodeID == config().presenterID);
}

bool ChatEntry::isFromSelf() const
{
    return fromNodeID == ownNodeID.value_or(config().nodeID);
}

bool ChatEntry::isToSelf() const
{
    return toNodeID == ownNodeID.value_or(config().nodeID);
}

QString ChatEntry::header() const
{
    const auto called = [](bool isSelf, const QString& name) {
        return isSelf ? localized("MySelf") : nameAmongWords(name);
    };
    // For node 0 the word for everybody replaces toUserName.
    const QString receiver = called(isToSelf(), toNodeID == 0 ? localized("AllPeaple") : toUserName);
    return called(isFromSelf(), fromUserName) + ' ' + localized("SendTo") + ' ' + receiver;
}

} // namespace mirvala
