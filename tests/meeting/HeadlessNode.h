// The meeting model of this process, with just as much of the mediators' work as keeps the participant list right.
#pragma once

#include "foundation/Config.h"
#include "meeting/proxies/MeetingProxy.h"
#include "meeting/proxies/UserListProxy.h"

namespace mirvala::test {

// Registers a meeting proxy and a user list proxy with the shared facade and wires the roster
// notifications between them. Roster changes go to the user list, while a request to delete an
// entry goes out through the conference ape. A test calls join() to fill the configuration and
// connect, then compares roster() with the text it expects.
class HeadlessNode : public QObject {
public:
    static constexpr char CLASS_NUMBER[] = "300";
    static constexpr int TOP_NODE = 101;

    HeadlessNode()
    {
        facade.listen(notify::INSERT_ROSTER, users, &UserListProxy::insertUser);
        facade.listen(notify::UPDATE_ROSTER, users, &UserListProxy::updateUser);
        facade.listen(notify::DELETE_ROSTER, users, &UserListProxy::deleteUser);
        facade.listen(notify::UNSEEN_LOGIN, users, &UserListProxy::noteUnseenLogin);
        facade.listen(notify::SOCKET_DOWN, users, &UserListProxy::removeAllUser);
        facade.listen(notify::SEND_DELETE_ROSTER_REQ, this, [this](int node) { ape().delete_roster(node); });
    }

    // The facade is a singleton that outlives this node, so it is emptied here.
    ~HeadlessNode() override { facade.clear(); }

    void join(quint16 port, int nodeId, const QString& name, const QString& role)
    {
        config().clientType = Config::CT_LIVEEDUCATION;
        config().userRole = role;
        config().userID = config().userName = name;
        config().nodeID = nodeId;
        config().confID = CLASS_NUMBER;
        meeting->SendConnectRequest("127.0.0.1", port, name, nodeId, config().confID, TOP_NODE);
    }

    RCConferenceApe& ape() { return *meeting->conference_ape(); }
    ClassRequests& requests() { return meeting->requests(); }

    /// The participant list by name, with roles and raised hands: "Ann:4 Bo:1:hand".
    QString roster() const
    {
        QStringList rows;
        for (const NodeRecord& user : users->users())
            rows << QString("%1:%2%3").arg(user->name).arg(user->role).arg(user->status & NR_HAND_UP ? ":hand" : "");
        // Sorting whole rows makes the text independent of the order in the user list.
        rows.sort();
        return rows.join(' ');
    }

    // Stays declared before the two proxies: members are initialized in this order, and both
    // initializers call the facade.
    ApplicationFacade& facade = ApplicationFacade::getInstance();
    MeetingProxy* meeting = facade.registerProxy(std::make_unique<MeetingProxy>());
    UserListProxy* users = facade.registerProxy(std::make_unique<UserListProxy>());
};

} // namespace mirvala::test
