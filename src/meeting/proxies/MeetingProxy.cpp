/*
 * Ties the collaborators to the entities' events and answers questions about the roster. Each new
 * entity passes through watch() before it starts, while the replay's events are wired once, in the
 * constructor. Roster getters read the entities of the latest join and fall back to fixed values
 * when a node is unknown.
 */
#include "meeting/proxies/MeetingProxy.h"

#include "foundation/XMLUtil.h"
#include "meeting/record/RCRecordXmlUpload.h"

namespace mirvala {

MeetingProxy::MeetingProxy() : Proxy(NAME)
{
    // Only the relay hears the replay here, so what it raises is not captured again.
    m_relay.watch(m_replay.events());
}

// The capture comes first, so that an action is in the recording before anything that it causes.
void MeetingProxy::watch(RCApe& entity)
{
    m_capture.watch(entity);
    m_relay.watch(entity);
    m_commands.watch(entity);
    m_requests.watch(entity);
}

// Logout can come in the middle of a registry message, whose remaining rows must then reach nobody.
void MeetingProxy::onRemove()
{
    SendDisConnectRequest();
    m_portal.cancel();
    // A further member that listens to entity events has to join this list.
    for (QObject* listener :
         std::initializer_list<QObject*>{&m_connection, &m_requests, &m_capture, &m_relay, &m_commands})
        stopListening(listener);
}

RCResult_E MeetingProxy::SendConnectRequest(const QString& address, int port, const QString& userName, int nodeId,
                                            const OptionalText& conferenceId, int topNodeId, int role)
{
    // Sent before connecting, so that it precedes any outcome.
    facade().send(notify::CONNECTTING);
    return conference().connect(address, port, userName, nodeId, conferenceId, topNodeId, role);
}

void MeetingProxy::getShamLiveList(const QString& url)
{
    m_portal.getShamLiveList(url, [this] { m_requests.stopShamLiveRequest(); });
}

int MeetingProxy::get_host_node_id() const
{
    return conference_ape() ? conference_ape()->host_node_id() : RCConst_E::INVALIDATE_NODE_ID;
}

int MeetingProxy::get_node_role(int nodeId) const
{
    return nodeField(nodeId, &RCNodeInfoRecordPdu::role, NR_NORMAL, "get_node_role, Node is not exist with node_id ");
}

int MeetingProxy::get_node_deviceType(int nodeId) const
{
    return nodeField(nodeId, &RCNodeInfoRecordPdu::deviceType, -1,
                     "get_node_deviceType, Node deviceType is not exist with node_id ");
}

int MeetingProxy::get_node_mobileDirection(int nodeId) const
{
    return nodeField(nodeId, &RCNodeInfoRecordPdu::mobileDirection, -1,
                     "get_node_mobileDirection, Node mobileDirection is not exist with node_id ");
}

int MeetingProxy::nodeField(int nodeId, qint32 RCNodeInfoRecordPdu::*field, int fallback,
                            const QString& complaint) const
{
    // A fallback looks like a real value: an unknown node 7 has the role NR_NORMAL, so ask
    // is_node_exit() where the difference matters.
    if (const NodeRecord record = m_connection.findNode(nodeId))
        return (*record).*field;
    m_log.info(complaint + QString::number(nodeId));
    return fallback;
}

void MeetingProxy::SendXMLRecordData(const amf::Object& object)
{
    // The object is added before the upload, so that the uploaded description can include it.
    XMLUtil::addRecordXMLNode(XMLUtil::recordObjectToXMLNode(object));
    RCRecordXmlUpload::getInstance().uploadRecordXMLFile();
}

} // namespace mirvala
