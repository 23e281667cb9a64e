// Turns the entities' events into notifications, so that no mediator ever sees an entity event.
#pragma once

#include "foundation/Log.h"
#include "protocol/RCApeEvent.h"

#include <QSet>

namespace mirvala {

class EventRelay : public QObject {
public:
    explicit EventRelay(Dispatcher& notifications);

    /// `source` is an entity, or the replay of a recording, which raises the same events.
    void watch(Dispatcher& source);

private:
    template <class Body>
    void relay(Dispatcher& source, Topic<Body> event, Topic<Body> notification);
    void relayRoster(Dispatcher& source, Topic<RosterChange> event, Topic<RosterChange> notification);
    template <class Body>
    void logOnly(Dispatcher& source, Topic<Body> event);
    template <class Body>
    void deliver(Topic<Body> notification, const Body& body);

    Dispatcher& m_notifications;
    QSet<int> m_seen; ///< members whose rows went out
    Log m_log{"MeetingProxy"};
};

} // namespace mirvala
