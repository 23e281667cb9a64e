/*
 * Keeps this node in a conference over an engine link and carries the traffic of the protocol
 * entities. connect() fills the meeting info and starts the engine; once the link is up,
 * onLinkUp() asks to join, and the answer comes back through _on_receive_data(). A refusal starts
 * a timer that asks again, a success stops it, and silence makes another timer recreate the
 * socket. Session data goes to the entity registered under its session id, while outgoing messages
 * get their routing here and leave through transmit(). _joinedOnThisLink is cleared for each new
 * link, but _hasJoined is kept across them.
 */
#include "protocol/RCConference.h"

#include "foundation/Base64.h"
#include "foundation/Config.h"
#include "protocol/RCApe.h"
#include "protocol/link/RCEngine.h"
#include "protocol/pdu/CarrierPdus.h"
#include "runtime/DeviceProfile.h"
#include "runtime/Numbers.h"

namespace mirvala {

using namespace RCApeEvent;
using namespace RCEventType_E;
using namespace RCPduPackage;
using RCConst_E::BROADCAST_CHANNEL_ID;

namespace {

constexpr Millis JOIN_ANSWER_TIMEOUT = 5s;
constexpr int TOLERATED_JOIN_TIMEOUTS = 3;
constexpr Millis REJOIN_PERIOD = 1s;
constexpr int REJOIN_ATTEMPTS = 25;
constexpr int UNLOGGED_REFUSALS = 3;
// With fewer ids than this in stock, unique_id() asks for more, so new ones can arrive before the
// stock runs out.
constexpr int LOW_ID_COUNT = 900;

} // namespace

RCConference::RCConference(QObject* parent)
    : QObject(parent), _engine(std::make_unique<RCEngine>()),
      _monitorJoinConfMsgTimer(JOIN_ANSWER_TIMEOUT, Timer::Once, [this] { OnMonitorJoinConfMsgTimerHandler(); }),
      _rejoinConfTimer(REJOIN_PERIOD, Timer::Repeating, [this] { _on_rejoin_conference(); })
{
    listenToEngine();
}

// Destroying the unique_ptr needs RCEngine as a complete type, which the include above provides.
RCConference::~RCConference() = default;

RCResult_E RCConference::connect(const QString& address, qint32 port, const QString& name, qint32 nodeId,
                                 const std::optional<QString>& conferenceId, qint32 topNodeId, qint32 role)
{
    _meetingInfo.self->name = name;
    _meetingInfo.self->nodeId = nodeId;
    _meetingInfo.self->role = role;
    _meetingInfo.self->userId = config().userID;
    // join_conference() sends this info when the link comes up, so it must be set before the
    // engine starts to connect. R_OK says only that connecting has been started; the outcome
    // arrives as an event.
    _meetingInfo.info._conference_id = conferenceId;
    _meetingInfo.info._top_node_id = topNodeId;
    _engine->connect(address, port);
    return R_OK;
}

void RCConference::disconnect()
{
    // Both timers stop first, so that neither asks for the join again nor recreates the socket
    // after the link has been closed.
    _monitorJoinConfMsgTimer.stop();
    _rejoinConfTimer.stop();
    _engine->Disconnect();
    _engine->unlisten(this);
}

RCResult_E RCConference::join_conference()
{
    log.info("Join conference " + textOrNull(conference_id()));

    // The join travels in two layers: this envelope identifies the user and the device, and the
    // encoded join request, with the node and the conference, becomes its data.
    auto envelope = create_connect_provider_request_pdu(
        routing(RCPDU_CONFERENCE_JOIN_REQUEST, 0, BROADCAST_CHANNEL_ID, true, DP_TOP, top_node_id()));
    envelope.site = config().siteID;
    envelope.userId = config().userID;
    envelope.userName = Base64::utf_encode(config().userName);
    envelope.userRole = config().userRole;
    envelope.deviceType = Base64::utf_encode(device().os);
    log.info(QString("_connect_provider, userName=%1, siteID=%2").arg(config().userName, config().siteID));

    return transmit(envelope, encodePdu(create_join_conference_request_pdu(node_id(), NT_TERMINAL, _meetingInfo.info)));
}

RCResult_E RCConference::send_data(RCPduType_E subType, qint32 sessionId, qint32 channelId, bool reliable,
                                   RCPduPriority_E priority, const QByteArray& message, qint32 peer)
{
    log.debug(QString("RCConference::send_data sub_type:%1, session_id:%2, channel_id:%3, len:%4")
                  .arg(qint32(subType))
                  .arg(sessionId)
                  .arg(channelId)
                  .arg(message.size()));
    return transmit(create_send_data_pdu(routing(subType, sessionId, channelId, reliable, priority, peer), true),
                    message);
}

RCResult_E RCConference::uniform_send_data(RCPduType_E subType, qint32 sessionId, qint32 channelId, bool reliable,
                                           RCPduPriority_E priority, const QByteArray& message, qint32 peer)
{
    return transmit(create_uniform_send_data_pdu(routing(subType, sessionId, channelId, reliable, priority, peer)),
                    message);
}

RCResult_E RCConference::join_session(qint32 sessionId, const QString& name, const QString& tag,
                                      const QByteArray& registryMessage)
{
    // The registry message rides inside the join request, so the session's objects and first rows
    // arrive together with the join.
    const auto request = create_join_session_request_pdu(sessionId, name, tag, registryMessage);
    return uniform_send_data(RCPDU_SESSION_JOIN_REQUEST, sessionId, BROADCAST_CHANNEL_ID, true, DP_TOP,
                             encodePdu(request), top_node_id());
}

RCResult_E RCConference::join_channel(qint32 sessionId, qint32 channelId)
{
    log.info(QString("RCConference::join_channel session_id = %1, channel_id = %2").arg(sessionId).arg(channelId));
    const auto request = create_join_channel_request_pdu(node_id(), channelId);
    // Goes out on the very channel being joined, whereas leave_channel() can name several channels
    // in one request and uses the broadcast channel.
    return send_data(RCPDU_CHANNEL_JOIN_REQUEST, sessionId, channelId, true, DP_TOP, encodePdu(request), top_node_id());
}

RCResult_E RCConference::leave_channel(qint32 sessionId, const QList<qint32>& channelIds)
{
    QStringList ids;
    for (const qint32 id : channelIds)
        ids.append(QString::number(id));
    log.info(QString("RCConference::leave_channel session_id = %1, channel_id = %2").arg(sessionId).arg(ids.join(',')));

    const auto request = create_leave_channel_request_pdu(node_id(), channelIds);
    return send_data(RCPDU_CHANNEL_LEAVE_REQUEST, sessionId, BROADCAST_CHANNEL_ID, true, DP_TOP, encodePdu(request),
                     top_node_id());
}

void RCConference::register_ape(qint32 sessionId, RCApe* ape)
{
    // A second entity under the same session id replaces the first and receives its data from then
    // on. The pointer is used at once, so it must not be null.
    _apes.insert(sessionId, ape);
    ape->register_conference(this);
}

RCApe* RCConference::get_ape(qint32 sessionId) const
{
    return _apes.value(sessionId);
}

std::optional<qint32> RCConference::unique_id()
{
    // With 899 ids left and no request pending, this sets the flag and asks; at 898 the flag is
    // still set and nothing is sent. With 900 or more the flag is not touched, because && stops
    // before the exchange. Asking comes before taking, so a listener that refills the stock at
    // once can still serve this call.
    if (_ids.size() < LOW_ID_COUNT && !std::exchange(_idsRequested, true))
        send(E_REQUEST_UNIQUE_ID);

    const auto id = _ids.take();
    if (id)
        log.info(QString("unique_id, generate tabID:%1").arg(*id));
    else
        log.error("RCConference::get unique_id empty.");
    return id;
}

void RCConference::add_unique_ids(qint32 start, qint32 end)
{
    log.info(QString("add_unique_ids, get tabID from %1, to %2").arg(start).arg(end));
    // Read before the ids are added, because the event is meant for a stock that had run dry;
    // topping up a stock with ids left raises nothing. The request flag is cleared before the
    // event, so a listener that calls unique_id() can trigger a new request.
    const bool wasEmpty = _ids.size() == 0;
    _idsRequested = false;
    _ids.add(start, end);
    if (wasEmpty)
        send(E_GOT_UNIQUE_ID);
}

void RCConference::set_node_id(qint32 nodeId)
{
    // The record is replaced, not changed, so whoever still shares the old one keeps seeing the
    // old node id. Only the name, role and user id are carried over; other fields get their
    // defaults. The new record is complete before the assignment lets the old one go, so the
    // reference stays valid long enough.
    const RCNodeInfoRecordPdu& old = *_meetingInfo.self;
    _meetingInfo.self = std::make_shared<RCNodeInfoRecordPdu>(
        RCNodeInfoRecordPdu{.nodeId = nodeId, .name = old.name, .role = old.role, .userId = old.userId});
}

bool RCConference::is_connectted() const
{
    return _engine->IsConnected();
}

QString RCConference::server_addr() const
{
    return config().mcuServerAddr;
}

qint32 RCConference::server_port() const
{
    return config().mcuServerPort;
}

Routing RCConference::routing(RCPduType_E subType, qint32 sessionId, qint32 channelId, bool reliable,
                              RCPduPriority_E priority, qint32 peer) const
{
    return {subType, node_id(), conference_id(), sessionId, channelId, reliable, priority, peer};
}

RCResult_E RCConference::transmit(RCSendDataPdu envelope, const QByteArray& message)
{
    envelope.data = message;
    // The R_OK below says only that the message was handed to the engine. Callers that test the
    // result, such as RCApe::writeRow(), learn nothing about its delivery.
    _engine->send(encodeCarrier(std::move(envelope)));
    return R_OK;
}

void RCConference::listenToEngine()
{
    // The ids are read when the engine asks for the handshake, since this listener is set in the
    // constructor, before connect() has filled them in.
    _engine->listen(SHAKE_HANDS, this, [this] { _engine->shakeHands(node_id(), conference_number(conference_id())); });
    _engine->listen(CONNECT_SUCCESS, this, &RCConference::onLinkUp);
    _engine->listen(E_NET_HANDLE_DATA, this, &RCConference::_on_receive_data);
    for (const auto failure :
         {RECONNECT, KEEP_ALIVE_TIMEOUT_ERROR, RESELECT_MCU, SECURITY_ERROR, IO_ERROR, CLOSE_ERROR, READ_DATA_ERROR})
        _engine->listen(failure, this, [this, failure] { onLinkDown(causeText(failure)); });
}

void RCConference::onLinkUp()
{
    log.info("_connected_event, connect success");
    // Both flags are cleared before the new request goes out, so that an answer on an earlier link
    // does not count for this one. The monitor timer then gives the server five seconds.
    _receiveJoinConfMsg = false;
    _joinedOnThisLink = false;
    _monitorJoinConfMsgTimer.restart();
    join_conference();
    send(E_CONNECT_SERVER_SUCCESS);
}

void RCConference::onLinkDown(const QString& cause)
{
    if (cause == causeText(RESELECT_MCU))
        log.error("_connected_event, connect server out time : " + cause);
    else
        log.error("_connected_event, connect server failed : " + cause);
    send(E_CONNECT_SERVER_FAILURE, cause);
}

void RCConference::_on_receive_data(const QByteArray& payload)
{
    const auto envelope = decodePdu<RCSendDataPdu>(payload);
    switch (envelope.type) {
    case RCPDU_CONNECT_PROVIDER_RESPONSE:
        // A refusal counts as well: the monitor timer only watches for a server that does not
        // answer at all.
        _receiveJoinConfMsg = true;
        return onJoinAnswer(decodePdu<RCConferenceJoinResponsePdu>(envelope.data));
    case RCPDU_SEND_DATA_REQUEST:
        return onSessionData(envelope);
    default:
        log.error(QString("RCConference::_on_receive_data default for pdu type = %1").arg(envelope.type));
    }
}

void RCConference::onJoinAnswer(const RCConferenceJoinResponsePdu& answer)
{
    // Retries go on until the success comes back, and each of them is answered too. Those answers come late: the
    // class is joined, and a refusal among them must neither start the retries again nor end in a failure.
    if (_joinedOnThisLink) {
        log.info(QString("RCConference::_on_receive_data a join answer after the join, result=%1").arg(answer.result));
        return;
    }
    if (answer.result == RET_SUCCESS) {
        // The state is brought up to date before the event, so listeners find the conference
        // joined. An answer without a descriptor still counts as a join and leaves the earlier
        // meeting info in place.
        _joinedOnThisLink = true;
        _hasJoined = true;
        _update_meeting_info(answer.confDesc);
        _rejoinConfTimer.stop();
        _idsRequested = false; // A request on an earlier link will never be answered.
        send(E_JOIN_CONFERENCE_SUCCESS);
        return;
    }

    // _joinConfTimes counts the retries, so refusals are logged only once a fourth retry has been
    // made.
    if (_joinConfTimes > UNLOGGED_REFUSALS) {
        log.error(QString("RCConference::_on_receive_data join conference failed,type = %1,confId=%2,result=%3")
                      .arg(answer.type)
                      .arg(answer.confId)
                      .arg(answer.result));
    }
    _lastErrorID = answer.result;
    // Each retry can bring a refusal of its own. While the timer runs, these only update
    // _lastErrorID and do not put the countdown back to 25.
    if (!_rejoinConfTimer.isRunning()) {
        _rejoinsLeft = REJOIN_ATTEMPTS;
        _rejoinConfTimer.start();
    }
}

void RCConference::onSessionData(const RCSendDataPdu& envelope)
{
    if (RCApe* ape = get_ape(envelope.sessionId)) {
        ape->on_send_data(envelope);
        return;
    }
    log.error(QString("RCConference::_on_receive_data not join this session: %1").arg(envelope.sessionId));
    // Without the entity of the conference session the link is started afresh; data for other
    // unknown sessions is only logged and dropped.
    if (envelope.sessionId == RCConst_E::CONFERENCE_SESSION_ID)
        _engine->reCreSocket();
}

void RCConference::_update_meeting_info(const std::optional<RCConferenceDescriptorPdu>& descriptor)
{
    if (!descriptor) {
        log.error("RCConference::_update_meeting_info, the answer has no descriptor");
        return;
    }
    _meetingInfo.info._conference_name = QString::fromUtf8(descriptor->name);
    _meetingInfo.info._description = QString::fromUtf8(descriptor->description);
    _meetingInfo.info._capacity = descriptor->capacity;
    _meetingInfo.info._mode = descriptor->mode;
}

void RCConference::OnMonitorJoinConfMsgTimerHandler()
{
    if (_receiveJoinConfMsg)
        return;

    log.error(QString("OnMonitorJoinConfMsgTimerHandler, reCreate Socket, times:%1").arg(++_joinConfTimeoutCount));
    _engine->reCreSocket();
    // Timeouts 1 to 3 only recreate the socket. The fourth makes the count 4 > 3, so it also
    // raises the failure and begins counting again from 0.
    if (_joinConfTimeoutCount > TOLERATED_JOIN_TIMEOUTS) {
        _joinConfTimeoutCount = 0;
        send(E_CONNECT_SERVER_FAILURE, causeText(RESELECT_MCU));
    }
}

// A member on her way back may find the class full for a while: it filled up while she was away, or the server has not
// yet let her old node go. She is in the middle of the class, not at its door, so a new link asks again, for as long
// as it takes. Any other refusal (she was removed, the class is over, its password changed) does not pass by waiting,
// and stays so, as does a first join that is refused, whose user is told why.
void RCConference::_on_rejoin_conference()
{
    log.warn(QString("RCConference::_on_rejoin_conference re-join conference times:%1").arg(++_joinConfTimes));
    join_conference();
    // The countdown starts at 25. Ticks 1 to 24 leave 24 down to 1 and return; tick 25 reaches 0
    // and goes on to report, about 25 seconds after the refusal that started the timer.
    if (--_rejoinsLeft > 0)
        return;
    _rejoinConfTimer.stop();
    // A listener may destroy this object when it hears of the failure, so the members are read
    // afterwards only if it still exists. The new socket leads back to onLinkUp(), which sends a
    // fresh join request.
    const QPointer self(this);
    send(E_JOIN_CONFERENCE_FAILED, _lastErrorID);
    if (self && _hasJoined && _lastErrorID == RET_FULL_CAPACITY)
        _engine->reCreSocket();
}

} // namespace mirvala
