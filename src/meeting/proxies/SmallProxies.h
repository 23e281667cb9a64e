// The proxies that hold little or nothing: the user's, the player's and the history of portal meetings.
#pragma once

#include "meeting/facade/ApplicationFacade.h"
#include "meeting/values/SharedValues.h"

namespace mirvala {

class UserProxy : public Proxy {
public:
    static inline const QString NAME = "UserProxy";

    UserProxy() : Proxy(NAME) {}
};

class PlayerProxy : public Proxy {
public:
    static inline const QString NAME = "PlayerProxy";

    PlayerProxy() : Proxy(NAME) {}
};

/// Each list holds a meeting number at most once.
class MeetingHistoryProxy : public Proxy {
public:
    using Meetings = QList<RCPortalMeetingInfo_T>;

    static inline const QString NAME = "MeetingHistoryProxy";

    MeetingHistoryProxy() : Proxy(NAME) {}

    const Meetings& meetingCreatedSelf() const { return m_created; }
    const Meetings& meetingInvitedMe() const { return m_invited; }
    const Meetings& meetingJoined() const { return m_joined; }

    void pushMeetingCreatedSelf(const RCPortalMeetingInfo_T& info) { push(m_created, info); }
    void pushMeetingInvitedMe(const RCPortalMeetingInfo_T& info) { push(m_invited, info); }
    void pushMeetingJoined(const RCPortalMeetingInfo_T& info) { push(m_joined, info); }

private:
    static void push(Meetings& meetings, const RCPortalMeetingInfo_T& info)
    {
        if (std::ranges::count(meetings, info.meetingNumber, &RCPortalMeetingInfo_T::meetingNumber) == 0)
            meetings << info;
    }

    Meetings m_created;
    Meetings m_invited;
    Meetings m_joined;
};

} // namespace mirvala
