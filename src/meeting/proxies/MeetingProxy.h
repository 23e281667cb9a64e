// The centre of the meeting model: the one proxy that speaks to the conference, put together from its collaborators.
#pragma once

#include "meeting/facade/ApplicationFacade.h"
#include "meeting/facade/Notifications.h"
#include "meeting/proxies/ClassRequests.h"
#include "meeting/proxies/CommandDispatch.h"
#include "meeting/proxies/EventRelay.h"
#include "meeting/proxies/MeetingConnection.h"
#include "meeting/proxies/PortalRequests.h"
#include "meeting/record/RecordCapture.h"
#include "meeting/record/RecordReplay.h"

namespace mirvala {

class MeetingProxy : public Proxy {
public:
    static inline const QString NAME = "MeetingProxy";

    MeetingProxy();

    /// The outcome comes as notifications. The link is kept up, and the class joined again, until the disconnect.
    RCResult_E SendConnectRequest(const QString& address, int port, const QString& userName, int nodeId,
                                  const OptionalText& conferenceId, int topNodeId, int role = NR_NORMAL);
    void SendDisConnectRequest() { conference().disconnect(); }
    /// Sets the model up as joined without any server, for the record player.
    void onJoinConference() { m_connection.startEntities(); }

    /// Tabs, chat, shared content, votes and commands: `meeting->requests().SendChatNotify(message)`.
    ClassRequests& requests() { return m_requests; }
    /// Mails, new meetings and the descriptions of recordings.
    PortalRequests& portal() { return m_portal; }
    /// Loads the host's recordings; when there are none, no replay as live can be running either.
    void getShamLiveList(const QString& url);

    RCConference& conference() { return m_connection.conference(); }
    // Null before the first join. Every join makes new ones, so ask each time or hold a QPointer.
    RCConferenceApe* conference_ape() const { return m_connection.entities().conference.get(); }
    RCAudioApe* audio_ape() const { return m_connection.entities().audio.get(); }
    RCVideoApe* video_ape() const { return m_connection.entities().video.get(); }
    RCScreenSharingApe* screensharing_ape() const { return m_connection.entities().screen.get(); }

    // The roster. For a node that is not in it: its id as its name, NR_NORMAL as its role, and -1 for the rest.
    int get_host_node_id() const;
    bool is_node_exit(int nodeId) const { return m_connection.findNode(nodeId) != nullptr; }
    QString get_node_name(int nodeId) const { return m_connection.nodeName(nodeId); }
    QString get_node_person(int nodeId) const { return m_connection.nodePerson(nodeId); }
    /// Whether this program has been in the class as that node, now or before its link was lost.
    bool was_own_node(int nodeId) const { return m_connection.wasOwnNode(nodeId); }
    bool has_rejoined() const { return m_connection.hasRejoined(); }
    int get_node_role(int nodeId) const;
    int get_node_deviceType(int nodeId) const;
    int get_node_mobileDirection(int nodeId) const;

    // Record data objects; see record/RecordData.h.
    /// Posts the object to the record description alone, as a presenter does, whose stream is not recorded.
    void SendXMLRecordData(const amf::Object& object);
    void sendAppData(const amf::Object& object) { facade().send(notify::APP_DATA, object); }
    void onReceivedRecordData(const amf::Object& object) { m_replay.onReceivedRecordData(object); }

private:
    void onRemove() override;
    void watch(RCApe& entity);
    int nodeField(int nodeId, qint32 RCNodeInfoRecordPdu::*field, int fallback, const QString& complaint) const;

    Log m_log{NAME};
    MeetingConnection m_connection{facade(), [this](RCApe& entity) { watch(entity); }};
    ClassRequests m_requests{facade(), m_connection};
    PortalRequests m_portal{facade()};
    RecordCapture m_capture{facade(), m_connection};
    RecordReplay m_replay{facade(), m_requests};
    EventRelay m_relay{facade()};
    CommandDispatch m_commands{facade(), m_connection.conference()};
};

} // namespace mirvala
