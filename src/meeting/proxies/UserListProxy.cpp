#include "meeting/proxies/UserListProxy.h"

#include "foundation/Config.h"
#include "meeting/facade/Notifications.h"

#include <algorithm>

namespace mirvala {

bool UserListProxy::isGuest(const OptionalText& userId)
{
    return !userId || userId->isEmpty() || *userId == "0";
}

void UserListProxy::insertUser(const RosterChange& change)
{
    deleteExistUserWithDiffNodeId(*change.item);
    if (!m_positions.contains(change.item->nodeId))
        append(change.item);
    announceHost();
}

void UserListProxy::updateUser(const RosterChange& change)
{
    deleteExistUserWithDiffNodeId(*change.item);
    const auto position = m_positions.constFind(change.item->nodeId);
    if (position == m_positions.cend())
        insertUser(change);
    else
        **position = change.item;
    announceHost();
}

void UserListProxy::deleteUser(const ObjectDeletion& deletion)
{
    const int nodeId = deletion.item;
    m_unseenLogins.removeIf([nodeId](const UnseenLogin& login) { return login.nodeId == nodeId; });
    if (m_positions.contains(nodeId)) {
        const auto position = m_positions.take(nodeId);
        const int role = (*position)->role;
        m_users.erase(position);

        // Not for every row of that role: it may be the stale row of someone who has reconnected.
        Config& state = config();
        if (role == NR_MASTER && state.hostID == nodeId) {
            state.hostID = RCConst_E::INVALIDATE_NODE_ID;
            state.hostUserID = "";
        } else if (role == NR_SLAVE && state.presenterID == nodeId) {
            state.presenterID = RCConst_E::INVALIDATE_NODE_ID;
            state.presenterUserID = "";
        }
    }
    announceCount();
    announceHost();
}

void UserListProxy::noteUnseenLogin(const RosterChange& change)
{
    const int nodeId = change.item->nodeId;
    if (std::ranges::find(m_unseenLogins, nodeId, &UnseenLogin::nodeId) == m_unseenLogins.end())
        m_unseenLogins.append({nodeId, !m_positions.contains(config().nodeID)});
}

bool UserListProxy::isLoggedInElsewhere() const
{
    const Config& state = config();
    if (isGuest(state.userID))
        return false;
    return !m_unseenLogins.isEmpty() || std::ranges::any_of(m_users, [&state](const NodeRecord& user) {
        return user->userId == state.userID && user->nodeId != state.nodeID;
    });
}

OptionalText UserListProxy::accountOf(int nodeId) const
{
    const auto position = m_positions.constFind(nodeId);
    return position == m_positions.cend() ? std::nullopt : (**position)->userId;
}

std::optional<int> UserListProxy::nodeOfAccount(const OptionalText& userId) const
{
    if (isGuest(userId))
        return std::nullopt;
    // The latest login is the one that stays.
    for (auto user = m_users.rbegin(); user != m_users.rend(); ++user) {
        if ((*user)->userId == userId)
            return (*user)->nodeId;
    }
    return std::nullopt;
}

// The lists empty with a lost link, and the count in their headers goes with them until the rejoin's roster comes.
void UserListProxy::removeAllUser()
{
    m_positions.clear();
    m_users.clear();
    m_unseenLogins.clear();
    announceCount();
}

int UserListProxy::presenterNodeID() const
{
    const NodeRecord host = firstHost();
    return host ? host->nodeId : 0;
}

void UserListProxy::append(const NodeRecord& record)
{
    m_positions.insert(record->nodeId, m_users.insert(m_users.end(), record));
    announceCount();
    facade().send(notify::NEW_USER_COME_IN);
}

// The newest login wins. The older rows stay listed until the server reports their deletion. The list is in order of
// arrival, so the older logins are those listed before this node: one listed after it came later, and it is this
// node that goes, though it changes its row meanwhile.
void UserListProxy::deleteExistUserWithDiffNodeId(const RCNodeInfoRecordPdu& record)
{
    if (record.nodeId != config().nodeID || record.userId != config().userID || isGuest(record.userId))
        return;

    QList<int> olderLogins;
    for (const NodeRecord& user : m_users) {
        if (user->nodeId == record.nodeId)
            break;
        if (user->userId == record.userId)
            olderLogins << user->nodeId;
    }
    for (const UnseenLogin& login : m_unseenLogins) {
        if (login.isOlder)
            olderLogins << login.nodeId;
    }
    for (const int nodeId : olderLogins) {
        m_log.info(QString("deleteExistUserWithDiffNodeId self userId:%1, nodeId:%2; deleted userId:%1, nodeId:%3")
                       .arg(*record.userId, QString::number(record.nodeId), QString::number(nodeId)));
        facade().send(notify::SEND_DELETE_ROSTER_REQ, nodeId);
    }
}

void UserListProxy::announceCount()
{
    config().userNum = int(m_users.size());
    facade().send(notify::UPDATE_USER_NUM);
}

void UserListProxy::announceHost()
{
    const bool present = firstHost() != nullptr;
    if (std::exchange(m_hostPresent, present) != present)
        facade().send(notify::HOST_PRESENCE, present);
}

NodeRecord UserListProxy::firstHost() const
{
    const auto host = std::ranges::find_if(m_users, [](const NodeRecord& user) { return user->role == NR_MASTER; });
    return host == m_users.end() ? nullptr : *host;
}

} // namespace mirvala
