// Turns the record data objects of a recording back into the entity events that they once were.
#pragma once

#include "meeting/proxies/ClassRequests.h"

namespace mirvala {

/// A host who replays a recording as live also repeats each action as a request, so that the class follows.
class RecordReplay {
public:
    RecordReplay(Dispatcher& notifications, ClassRequests& requests);

    /// Acts only in the record player and during a replay as live. A damaged object is logged and dropped.
    void onReceivedRecordData(const amf::Object& object);

    /// Where the rebuilt events are raised.
    Dispatcher& events() { return m_events; }

private:
    void replay(const QString& type, const amf::Object& object);
    void replayNewTab(const amf::Object& object);
    void replayUpdatedTab(const amf::Object& object);
    void replayClosedTab(int tabId);
    void replayChat(const amf::Object& object);
    void replayMedia(const amf::Object& object);
    void replayDocument(const amf::Object& object);
    void replayDrawing(Topic<DrawingChange> event, RCWhiteBoardApe::Action action, const amf::Object& object);
    void replayLaserPen(const amf::Object& object);

    Dispatcher& m_notifications;
    ClassRequests& m_requests;
    Dispatcher m_events;
    Log m_log{"MeetingProxy"};
};

} // namespace mirvala
