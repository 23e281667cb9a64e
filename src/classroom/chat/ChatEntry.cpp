#include "classroom/chat/ChatEntry.h"

#include "foundation/Config.h"
#include "runtime/Texts.h"

#include <algorithm>

namespace mirvala {

bool ChatEntry::isFromTeacher() const
{
    return fromNodeID == config().hostID || fromNodeID == config().presenterID;
}

namespace {

/// A name written right to left is set apart from the words around it, so that the header still reads in its
/// own language's order: "محمد to me", never "to me محمد". The mark in front keeps a paragraph that begins with
/// such a name running left to right.
QString isolated(const QString& name)
{
    const bool rightToLeft = std::ranges::any_of(
        name, [](QChar each) { return each.direction() == QChar::DirR || each.direction() == QChar::DirAL; });
    return rightToLeft ? QString(QChar(0x200E)) + QChar(0x2068) + name + QChar(0x2069) : name;
}

} // namespace

QString ChatEntry::header() const
{
    const auto called = [](int nodeId, const QString& name) {
        return nodeId == config().nodeID ? localized("MySelf") : isolated(name);
    };
    const QString receiver = called(toNodeID, toNodeID == 0 ? localized("AllPeaple") : toUserName);
    return called(fromNodeID, fromUserName) + ' ' + localized("SendTo") + ' ' + receiver;
}

} // namespace mirvala
