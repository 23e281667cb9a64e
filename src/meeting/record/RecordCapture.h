// On a recording host, turns what the others do into record data objects.
#pragma once

#include "meeting/proxies/MeetingConnection.h"
#include "runtime/Amf.h"

namespace mirvala {

/// The host's own tabs, documents and media are recorded as it requests them, so here only the presenter's count.
class RecordCapture : public QObject {
public:
    RecordCapture(Dispatcher& notifications, const MeetingConnection& connection);

    void watch(Dispatcher& entity);

private:
    /// `describe` gives the object for an event's body, or nothing.
    template <class Body, class Describe>
    void saveOtherRoleRecordData(Dispatcher& entity, Topic<Body> event, Describe describe);

    Dispatcher& m_notifications;
    const MeetingConnection& m_connection;
    Log m_log{"MeetingProxy"};
};

} // namespace mirvala
