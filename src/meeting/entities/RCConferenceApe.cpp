// The session, the roster and the queue. The conference table and the commands are in RCConferenceApeTable.cpp.
#include "meeting/entities/RCConferenceApe.h"

#include "foundation/Config.h"
#include "foundation/MobileValue.h"
#include "foundation/Util.h"
#include "protocol/registry/RCRegistryApeOperator.h"
#include "runtime/Clock.h"
#include "runtime/Texts.h"

namespace mirvala {

using namespace RCApeEvent;
using namespace RCConst_E;

namespace {

// The size of one block of ids asked of the server's counter.
constexpr qint32 IDS_PER_REQUEST = 1000;
/// Far longer than any client lets its user type. A member's program may send a name of megabytes, which every list,
/// bar and chat line that shows it would lay out again and again, holding up the whole class.
constexpr qsizetype LONGEST_NAME = 1000;

NodeRecord unpackNode(const QByteArray& bytes)
{
    // Each row gets a new record, so the own row on its way back never overwrites m_self. The name
    // is cut before it is put on one line, which limits that work to 1000 units however long the
    // sent name is.
    auto record = std::make_shared<RCNodeInfoRecordPdu>();
    RCRegistryApeOperator::unpack_node_info(*record, bytes);
    record->name = onOneLine(Util::leadingUnits(record->name, LONGEST_NAME));
    return record;
}

/// Only a live class has roles.
RCNodeRole_E configuredRole()
{
    // The first match wins, so a user who is both host and presenter becomes NR_MASTER.
    const Config& user = config();
    if (user.clientType != Config::CT_LIVEEDUCATION)
        return NR_NORMAL;
    if (user.isHost())
        return NR_MASTER;
    if (user.isPresenter())
        return NR_SLAVE;
    if (user.isAssistant())
        return NR_ASSISTANT;
    return user.isInvisible() ? NR_INVISIBLE : NR_NORMAL;
}

QString describeDevice(bool open, qint32 channelId)
{
    return QString("%1, channel:%2").arg(open ? "true" : "false").arg(channelId);
}

} // namespace

RCConferenceApe::RCConferenceApe(NodeRecord self, QSet<qint32> earlierIds)
    : ClassApe("RCConferenceApe", CONFERENCE_SESSION_ID, CONFERENCE_SESSION_NAME, CONFERENCE_SESSION_TAG),
      m_self(std::move(self)), m_earlierIds(std::move(earlierIds))
{
}

RCResult_E RCConferenceApe::start()
{
    // From here on, raising this event makes the entity ask the server for another block of ids.
    if (_conference_impl)
        _conference_impl->listen(E_REQUEST_UNIQUE_ID, this, &RCConferenceApe::_request_unique_id);
    return joinSessionAndChannel({
        {CONFERENCE_OBJ_ROSTER_ID, CONFERENCE_OBJ_ROSTER_NAME, CONFERENCE_OBJ_ROSTER_TAG, RCPDU_REG_REGISTER_ROSTER},
        {CONFERENCE_OBJ_QUEUE_ID, CONFERENCE_OBJ_QUEUE_NAME, CONFERENCE_OBJ_QUEUE_TAG, RCPDU_REG_REGISTER_QUEUE},
        {CONFERENCE_OBJ_TABLE_ID, CONFERENCE_OBJ_TABLE_NAME, CONFERENCE_OBJ_TABLE_TAG, RCPDU_REG_REGISTER_TABLE},
        {CONFERENCE_OBJ_COUNTER_ID, CONFERENCE_OBJ_COUNTER_NAME, CONFERENCE_OBJ_COUNTER_TAG,
         RCPDU_REG_REGISTER_COUNTER},
    });
}

void RCConferenceApe::stop()
{
    // The listener goes first, so that no request for ids is sent on behalf of an entity that is
    // leaving.
    if (_conference_impl)
        _conference_impl->unlisten(E_REQUEST_UNIQUE_ID, this);
    ClassApe::stop();
}

// This node announces itself after the first rows, so that a host or presenter who joins does not take the one who
// was there before for a successor.
void RCConferenceApe::_on_reg_adapter(const RCSendDataPdu& envelope)
{
    ClassApe::_on_reg_adapter(envelope);
    // Registry envelopes keep coming for as long as the session lasts; once the flag is set, they
    // need no more than the base class's handling.
    if (m_initialized)
        return;

    announceSelf();
    _request_unique_id();
    _notify(E_GET_CONFERENCE_INFO_COMPLETE);
    m_initialized = true;
}

void RCConferenceApe::announceSelf()
{
    // All fields are filled in before update_role at the end, which sends the record, so the
    // others get the complete node in a single row.
    m_self->userData = encodePdu(RCNodeInfoUserDataPdu{config().selfQQ, config().selfSkype, config().selfMobilePhone});
    if (Util::isAndroidPlatform())
        m_self->deviceType = MobileValue::DEVICE_ANDROID;
    else if (Util::isiOSPlatform())
        m_self->deviceType = MobileValue::DEVICE_IOS;
    // A new link starts from a fresh row; a phone whose video still fills its turned screen keeps sending sideways. A
    // screen turned for the shared content leaves the picture upright.
    if (config().mobileVideoFullScreen)
        m_self->mobileDirection = MobileValue::DEVICE_LANDSCAPE;

    const RCNodeRole_E role = configuredRole();
    // Outside a live class configuredRole answers NR_NORMAL even for a host, so the host flag in
    // the settings is cleared there too.
    if (role == NR_NORMAL)
        config().setHost(false);
    update_role(role);
}

void RCConferenceApe::_request_unique_id()
{
    log.info("RCConferenceApe::_request_unique_id");
    RCRegistryOperator items;
    items.add_request_obj(RCPDU_REG_COUNTER_REQUEST_PDU, CONFERENCE_OBJ_COUNTER_ID,
                          encodePdu(RCRegistryCounterRequestPdu{.count = IDS_PER_REQUEST}));
    _send_registry(items);
}

void RCConferenceApe::_on_counter_response(qint32, qint32 start, qint32 end)
{
    // The answer to _request_unique_id. The range goes straight to the conference, and nothing of
    // it is kept here.
    if (_conference_impl)
        _conference_impl->add_unique_ids(start, end);
}

// The own record

RCResult_E RCConferenceApe::update_roster()
{
    RCRegistryRosterOperator operation(ROT_UPDATE);
    // The whole record is sent, not just what changed, so the methods below first alter m_self and
    // then call this one.
    operation.add_item(ownNodeId(), RCRegistryApeOperator::pack_node_info(*m_self));
    const RCResult_E result = changeRoster(RCPDU_REG_ROSTER_UPDATE_PDU, operation);
    // A record player also gets R_OK, although changeRoster sent nothing. Counting that would
    // leave the node waiting for a row that cannot come back.
    if (result == R_OK && config().clientType != Config::CT_RECORDPLAYER) {
        ++m_ownRowsInFlight;
        m_ownRowSentAt = Clock::elapsed();
    }
    return result;
}

// The server hands every row back to its writer in the order in which it hands it to everybody. A row that it
// never gives back would hold the count up for good, so a row sent long ago counts as arrived.
bool RCConferenceApe::ownRowInFlight() const
{
    constexpr Millis longEnough = 10s;
    // The time is that of the latest row. If rows are sent at 0 s and 8 s and neither returns, the
    // answer stays true until 18 s, not 10 s.
    return m_ownRowsInFlight > 0 && Clock::elapsed() - m_ownRowSentAt < longEnough;
}

void RCConferenceApe::ownRowReturned(qint32 nodeId)
{
    // Called for inserts and updates alike, since the own row can come back as either. The test
    // for more than 0 keeps the count from going negative when the server sends this node's row
    // unasked.
    if (nodeId == ownNodeId() && m_ownRowsInFlight > 0)
        --m_ownRowsInFlight;
}

void RCConferenceApe::update_role(qint32 role)
{
    m_self->role = role;
    update_roster();
}

void RCConferenceApe::share_control_item(bool take)
{
    update_role(take ? NR_MASTER : NR_NORMAL);
}

void RCConferenceApe::update_userName(const QString& name)
{
    // The own record keeps the name as given; the roster shows the cut, one-line form once the row
    // has come back through unpackNode.
    m_self->name = name;
    update_roster();
}

void RCConferenceApe::update_deviceInfo(qint32 deviceType, qint32 mobileDirection)
{
    m_self->deviceType = deviceType;
    m_self->mobileDirection = mobileDirection;
    update_roster();
}

void RCConferenceApe::hand_up(bool raise)
{
    // The status bit and the time change together and leave in one row, so nobody sees a raised
    // hand with the time of a lowered one.
    setStatus(NR_HAND_UP, raise);
    m_self->handUpTime = raise ? qint32(Clock::epochMillis()) : RCNodeInfoRecordPdu::HAND_DOWN_TIME;
    update_roster();
}

void RCConferenceApe::updateCamMicStatus(bool cameraOpen, bool micOpen, qint32 channelId)
{
    // Live devices and a sham live exclude each other in the record, so the one list is emptied
    // before the others are filled. Both devices go out in one row here, where cam_open and
    // mic_open together would send two.
    m_self->shamLives.clear();
    setDevice(m_self->videoRecords, NR_CAMERA_OPEN, cameraOpen, channelId);
    setDevice(m_self->audioRecords, NR_MIC_OPEN, micOpen, channelId);
    update_roster();
}

void RCConferenceApe::updateShamLiveStatus(bool open, const QString& streamName, qint32 channelId)
{
    // The reverse of updateCamMicStatus: the device records give way to the stream, and liveType
    // becomes 1, which setDevice sets back to 0.
    m_self->videoRecords.clear();
    m_self->audioRecords.clear();
    m_self->shamLives = {{.xmlName = streamName, .deviceId = channelId}};
    m_self->liveType = 1;
    setStatus(NR_SHAMLIVE_OPEN, open);
    update_roster();
}

void RCConferenceApe::cam_open(bool open, qint32 channelId)
{
    log.info("cam_open, " + describeDevice(open, channelId));
    setDevice(m_self->videoRecords, NR_CAMERA_OPEN, open, channelId);
    update_roster();
}

void RCConferenceApe::mic_open(bool open, qint32 channelId)
{
    log.info("mic_open, " + describeDevice(open, channelId));
    setDevice(m_self->audioRecords, NR_MIC_OPEN, open, channelId);
    update_roster();
}

void RCConferenceApe::setStatus(RCNodeStatus_E bit, bool on)
{
    // Only the given bit changes: with status 6 and bit 4, on leaves 6 and off gives 2.
    m_self->status = on ? m_self->status | bit : m_self->status & ~bit;
}

void RCConferenceApe::setDevice(QList<RCVideoDeviceInfoRecordPdu>& records, RCNodeStatus_E bit, bool open,
                                qint32 channelId)
{
    // The list is replaced, so it holds one device at most. A closed device keeps its record with
    // the channel id; only the status bit tells that it is closed.
    records = {{.deviceId = channelId}};
    m_self->liveType = 0;
    setStatus(bit, open);
}

// The roster

RCResult_E RCConferenceApe::delete_roster(qint32 nodeId)
{
    return changeRoster(RCPDU_REG_ROSTER_DELETE_PDU, RCRegistryRosterOperator(ROT_DELETE, nodeId));
}

RCResult_E RCConferenceApe::changeRoster(RCPduType_E subType, const RCRegistryRosterOperator& operation)
{
    // Replay must not change the roster on the server, yet callers are told that all went well, so
    // they need no case of their own for it.
    if (config().clientType == Config::CT_RECORDPLAYER)
        return R_OK;
    return _update_object(subType, CONFERENCE_OBJ_ROSTER_ID, operation.pack());
}

void RCConferenceApe::_on_roster_insert(qint32 objectId, qint32 nodeId, const QByteArray& bytes)
{
    // Unpacking comes first: if it throws, neither the count nor the roster has changed.
    const NodeRecord record = unpackNode(bytes);
    ownRowReturned(nodeId);
    m_roster.insert(nodeId, record);
    _notify(E_INSERT_ROSTER, {_session_id, objectId, record});
}

void RCConferenceApe::_on_roster_update(qint32 objectId, qint32 nodeId, const QByteArray& bytes)
{
    const NodeRecord record = unpackNode(bytes);
    // Counted before the event, so a listener that asks ownRowInFlight no longer has this row
    // included in the answer.
    ownRowReturned(nodeId);
    m_roster.update(nodeId, record);
    _notify(E_UPDATE_ROSTER, {_session_id, objectId, record});
}

void RCConferenceApe::_on_roster_delete(qint32 objectId, qint32 nodeId)
{
    // The record has left the roster by the time the event is raised, so listeners get only the
    // node's id. A deletion does not count as a returned row.
    m_roster.remove(nodeId);
    _notify(E_DELETE_ROSTER, {_session_id, objectId, nodeId});
}

// The queue

RCResult_E RCConferenceApe::insert_queue(qint32 objectId, qint32 owner, qint32 itemId, const QByteArray& data,
                                         qint32 index)
{
    RCRegistryQueueOperator operation(TOT_INSERT);
    operation.add_item(owner, itemId, data, index);
    return _update_object(RCPDU_REG_QUEUE_INSERT_PDU, objectId, operation.pack());
}

RCResult_E RCConferenceApe::update_queue(qint32 objectId, qint32 owner, qint32 itemId, const QByteArray& data,
                                         qint32 index)
{
    RCRegistryQueueOperator operation(TOT_UPDATE);
    // An index of 0 is sent as 1, while 3 stays 3; insert_queue sends its index unchanged.
    operation.add_item(owner, itemId, data, index == 0 ? 1 : index);
    return _update_object(RCPDU_REG_QUEUE_UPDATE_PDU, objectId, operation.pack());
}

RCResult_E RCConferenceApe::delete_queue(qint32 objectId, qint32 itemId)
{
    return _update_object(RCPDU_REG_QUEUE_DELETE_PDU, objectId, RCRegistryQueueOperator(TOT_DELETE, itemId).pack());
}

void RCConferenceApe::_on_queue_insert(qint32 objectId, const RCQueueNode_T& item)
{
    // Unlike the roster, the queue is not stored by these three handlers; a listener that needs
    // its contents has to gather them from the events.
    _notify(E_INSERT_QUEUE, {_session_id, objectId, item});
}

void RCConferenceApe::_on_queue_update(qint32 objectId, const RCQueueNode_T& item)
{
    _notify(E_UPDATE_QUEUE, {_session_id, objectId, item});
}

void RCConferenceApe::_on_queue_delete(qint32 objectId, qint32 itemId)
{
    _notify(E_DELETE_QUEUE, {_session_id, objectId, itemId});
}

} // namespace mirvala
