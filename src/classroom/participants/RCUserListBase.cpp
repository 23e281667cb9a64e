#include "classroom/participants/RCUserListBase.h"

#include "foundation/Config.h"

namespace mirvala {
namespace {

bool isOrdinary(const NodeRecord& record)
{
    return record->role == NR_NORMAL;
}

auto isNode(int nodeId)
{
    return [nodeId](const NodeRecord& record) { return record->nodeId == nodeId; };
}

} // namespace

void RCUserListBase::setUsers(const QList<NodeRecord>& records)
{
    m_userArray.clear();
    for (const NodeRecord& record : records)
        m_userArray.put(record);
    sort();
    send(USERS_CHANGED);
}

void RCUserListBase::insertUser(const RosterChange& change)
{
    const int nodeId = change.item->nodeId;
    if (m_userArray.find(nodeId))
        return;
    m_userArray.put(change.item);
    // Beyond the cap a newcomer mostly joins the foot of the list, out of sight, and the rows are let be. One whose
    // place is in sight must show, though: an assistant heads every list, and a pupil may come with her hand up.
    const bool inSight = std::ranges::any_of(m_userArray.first(m_max_display_count), isNode(nodeId));
    rosterChanged(isWithinCap() || inSight || nodeId == config().hostID || nodeId == config().presenterID);
    if (nodeId != config().nodeID)
        send(USER_JOINED, nodeId);
}

void RCUserListBase::updateUser(const RosterChange& change)
{
    if (!m_userArray.find(change.item->nodeId)) {
        insertUser(change);
        return;
    }
    m_userArray.put(change.item);
    rosterChanged(true);
}

void RCUserListBase::deleteUser(const ObjectDeletion& deletion)
{
    // Late arrivals may have pushed a row beyond the cap that is still on the screen, and a search shows rows from
    // beyond it.
    const auto leaves = isNode(deletion.item);
    const bool wasShown = std::ranges::any_of(m_userArray.first(m_max_display_count), leaves) ||
                          std::ranges::any_of(m_userDisplayList, leaves) || showsRowOf(deletion.item);
    m_userArray.remove(deletion.item);
    forgetUser(deletion.item);
    rosterChanged(isWithinCap() || wasShown);
    send(USER_LEFT, deletion.item);
}

void RCUserListBase::removeAllUser()
{
    m_userArray.clear();
    linkLost();
    rosterChanged(true);
}

void RCUserListBase::updateCamMicStatus(bool cam, bool mic, int nodeId)
{
    const auto text = [](bool on) { return on ? "true" : "false"; };
    m_log.info(QString("updateCamMicStatus, cam:%1, mic:%2, nodeID:%3").arg(text(cam), text(mic)).arg(nodeId));
    m_userArray.setStatus(nodeId, NR_CAMERA_OPEN, cam);
    m_userArray.setStatus(nodeId, NR_MIC_OPEN, mic);
}

void RCUserListBase::prepareForQuit()
{
    m_hasQuit = true;
    m_updateUITimmer.stop();
}

void RCUserListBase::rosterChanged(bool affectsRows)
{
    if (affectsRows) {
        sort();
        if (!m_hasQuit)
            m_updateUITimmer.start();
    }
    send(USERS_CHANGED);
}

void RCUserListBase::sort()
{
    m_userArray.sort();
    m_userDisplayList = m_userArray.first(m_max_display_count);
    if (config().isNormal())
        liftOwnRow();
    config().normalUserNum = int(std::ranges::count_if(m_userDisplayList, isOrdinary));
}

void RCUserListBase::liftOwnRow()
{
    QList<NodeRecord>& rows = m_userDisplayList;
    const auto own = std::ranges::find_if(rows, isNode(config().nodeID));
    if (own == rows.end())
        return;
    const NodeRecord record = rows.takeAt(own - rows.begin());
    rows.insert(std::ranges::find_if(rows, isOrdinary), record);
}

} // namespace mirvala
