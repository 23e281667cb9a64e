// Keeps the roster model and the participant list in step with the conference, and carries out the rows' actions.
#pragma once

#include "classroom/participants/RCUserListEvent.h"
#include "foundation/Log.h"
#include "meeting/facade/ApplicationFacade.h"
#include "meeting/values/Commands.h"

#include <QPointer>

namespace mirvala {

class MeetingProxy;
class RCUserListBase;
class UserListProxy;

/// It checks no role: a row offers only what its viewer may do, and the receivers of a command check its sender.
class UserListMediator : public Mediator {
public:
    static inline const QString NAME = "UserListMediator";

    UserListMediator(const QString& name, RCUserListBase* list);

private:
    void listenToRoster();
    void listenToModel();
    void listenToRows();
    void onAction(Topic<RCUserListEvent> action, std::function<void(const RCUserListEvent&)> handler);

    void command(int peer, RCNotifyType_E code, const QString& argument);
    void deleteRosterRow(int nodeId);
    void askToStopRecording(const RCUserListEvent& event);
    void prepareForQuit();

    QPointer<RCUserListBase> m_list;
    QPointer<MeetingProxy> m_meeting;
    QPointer<UserListProxy> m_users;
    Log m_log{NAME};
};

} // namespace mirvala
