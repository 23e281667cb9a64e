// The model of the participant list, which the list's mediator feeds with the roster notifications.
#pragma once

#include "foundation/Log.h"
#include "meeting/entities/Roster.h"
#include "meeting/facade/ApplicationFacade.h"
#include "protocol/RCApeEvent.h"
#include "runtime/Numbers.h"

#include <list>

namespace mirvala {

/// Keeps Config's participant count, announces arrivals and whether there is a host, and has the user's older logins
/// removed.
class UserListProxy : public Proxy {
public:
    static inline const QString NAME = "UserListProxy";

    UserListProxy() : Proxy(NAME) {}

    /// Guests have no account, so any number of them may share a user id.
    static bool isGuest(const std::optional<QString>& userId);

    void insertUser(const RosterChange& change);
    /// Adds a node that is not listed yet.
    void updateUser(const RosterChange& change);
    void deleteUser(const ObjectDeletion& deletion);
    /// Another login of the user's own account that no list shows. It is older than this one when it came before the
    /// own row, and goes like any older login.
    void noteUnseenLogin(const RosterChange& change);
    /// Sends nothing and leaves the count as it is.
    void removeAllUser();

    // Despite their names these two mean the host. Without one the id is 0.
    bool hasPresenter() const { return firstHost() != nullptr; }
    int presenterNodeID() const;

    bool isInClass(int nodeId) const { return m_positions.contains(nodeId); }
    /// The account of a node in the class; none for a node that is not.
    OptionalText accountOf(int nodeId) const;
    /// Where this account is in the class now: a user who left and came back has a node of her own again. Guests
    /// share ids, so none of them is found.
    std::optional<int> nodeOfAccount(const OptionalText& userId) const;
    /// In order of arrival.
    const std::list<NodeRecord>& users() const { return m_users; }
    /// Whether the user's account is in the class under another node as well, listed or not.
    bool isLoggedInElsewhere() const;

private:
    void append(const NodeRecord& record);
    void deleteExistUserWithDiffNodeId(const RCNodeInfoRecordPdu& record);
    void announceCount();
    void announceHost();
    NodeRecord firstHost() const;

    struct UnseenLogin {
        int nodeId = 0;
        bool isOlder = false;
    };

    std::list<NodeRecord> m_users;
    QList<UnseenLogin> m_unseenLogins;
    QHash<int, std::list<NodeRecord>::iterator> m_positions;
    std::optional<bool> m_hostPresent;
    Log m_log{NAME};
};

} // namespace mirvala
