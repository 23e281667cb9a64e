// Obeys conference commands. The conference entity has already dropped those that their sender may not give.
#pragma once

#include "foundation/Log.h"
#include "protocol/RCConference.h"

namespace mirvala {

class CommandDispatch : public QObject {
public:
    CommandDispatch(Dispatcher& notifications, const RCConference& conference);

    void watch(Dispatcher& entity);

private:
    void _on_conference_notify(const RCConferenceNotify_T& command);
    void switchDevice(const QString& action);
    void authorize(const QString& authority, int peer);

    Dispatcher& m_notifications;
    const RCConference& m_conference;
    Log m_log{"MeetingProxy"};
};

} // namespace mirvala
