// On a recording host, turns what the others do into record data objects.
#pragma once

#include "meeting/proxies/MeetingConnection.h"
#include "runtime/Amf.h"

#include <deque>
#include <map>

namespace mirvala {

/// The host's own tabs, documents and media are recorded as it requests them, so here only the presenter's count.
class RecordCapture : public QObject {
public:
    RecordCapture(Dispatcher& notifications, const MeetingConnection& connection);

    void watch(RCApe& entity);

private:
    void followOwnTabs(RCApe& entity);
    void followPages(RCApe& entity);

    /// `describe` gives the object for an event's body, or nothing.
    template <class Body, class Describe>
    void saveOtherRoleRecordData(Dispatcher& entity, Topic<Body> event, Describe describe);

    Dispatcher& m_notifications;
    const MeetingConnection& m_connection;
    /// This node's tab writes that the server has not handed back yet, oldest first, by tab.
    std::map<qint32, std::deque<QByteArray>> m_tabsInFlight;
    /// The tab row that the server reports now is one of them.
    bool m_ownTabReported = false;
    /// The status last seen of each shared document, by tab: its page, or what else it shows.
    std::map<qint32, QByteArray> m_shown;
    Log m_log{"MeetingProxy"};
};

} // namespace mirvala
