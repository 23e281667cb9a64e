#include "protocol/pdu/RCPduPackage.h"

#include "runtime/Numbers.h"

namespace mirvala::RCPduPackage {
namespace {

RCSendDataPdu _create_send_data_pdu(RCPduType_E type, const Routing& routing, bool upward)
{
    return {
        .type = type,
        .subType = routing.subType,
        .initiator = routing.initiator,
        .confId = conference_number(routing.confId),
        .sessionId = routing.sessionId,
        .channelId = routing.channelId,
        .upward = upward,
        .reliability = routing.reliability,
        .priority = routing.priority,
        .peer = routing.peer,
        .seg = routing.seg == SEG_ONCE ? PDU_UNSET : qint32(routing.seg),
    };
}

} // namespace

qint32 conference_number(const std::optional<QString>& conferenceId)
{
    return conferenceId ? toInt32(*conferenceId) : 0;
}

RCSendDataPdu create_connect_provider_request_pdu(const Routing& routing)
{
    return _create_send_data_pdu(RCPDU_CONNECT_PROVIDER_REQUEST, routing, true);
}

RCSendDataPdu create_connect_provider_response_pdu(const Routing& routing)
{
    return _create_send_data_pdu(RCPDU_CONNECT_PROVIDER_RESPONSE, routing, false);
}

RCSendDataPdu create_send_data_pdu(const Routing& routing, bool upward)
{
    return _create_send_data_pdu(RCPDU_SEND_DATA_REQUEST, routing, upward);
}

RCSendDataPdu create_uniform_send_data_pdu(const Routing& routing)
{
    return _create_send_data_pdu(RCPDU_UNIFORM_SEND_DATA_REQUEST, routing, true);
}

RCConferenceJoinRequestPdu create_join_conference_request_pdu(qint32 initiator, RCPduNodeType_E nodeType,
                                                              const RCConferenceRecord_T& conference)
{
    const RCConferenceDescriptorPdu descriptor{
        .id = conference_number(conference._conference_id),
        .mode = conference._mode,
        .password = conference._password,
        .capacity = conference._capacity,
        .userData = conference._user_data,
    };
    return {.initiator = initiator, .nodeType = nodeType, .confDesc = descriptor};
}

RCConferenceJoinResponsePdu create_join_conference_response_pdu(qint32 confId, RCPduResult_E result)
{
    return {.confId = confId, .result = result};
}

RCConferenceLeaveRequestPdu create_leave_conference_request_pdu(qint32 reason)
{
    return {.reason = reason};
}

RCSessionJoinRequestPdu create_join_session_request_pdu(qint32 id, const QString& name, const QString& tag,
                                                        const QByteArray& sessionData)
{
    return {.id = id, .name = name, .tag = tag, .sessionData = sessionData};
}

RCSessionJoinResponsePdu create_join_session_response_pdu(qint32 id, const QByteArray& responseData)
{
    return {.id = id, .responseData = responseData};
}

RCChannelJoinRequestPdu create_join_channel_request_pdu(qint32 initiator, qint32 channelId)
{
    return {.initiator = initiator, .channelId = channelId};
}

RCChannelJoinResponsePdu create_join_channel_response_pdu(qint32 initiator, qint32 requestedChannelId,
                                                          RCPduResult_E result)
{
    return {.initiator = initiator, .requestedChannelId = requestedChannelId, .result = result};
}

RCChannelLeaveRequestPdu create_leave_channel_request_pdu(qint32 initiator, const QList<qint32>& channelIds)
{
    return {.initiator = initiator, .channelIds = channelIds};
}

RCConferenceSendDataRequestPdu create_send_conference_data_request_pdu(qint32 initiator, qint32 peer, bool isPublic,
                                                                       const QByteArray& userData)
{
    return {initiator, peer, isPublic, userData};
}

RCChatSendDataRequestPdu create_send_chat_data_request_pdu(qint32 initiator, qint32 peer, bool isPublic,
                                                           const QByteArray& userData, const QByteArray& fromName,
                                                           qint32 fromRole)
{
    return {initiator, peer, isPublic, userData, fromRole, fromName};
}

RCGiftSendDataRequestPdu create_send_gift_data_request_pdu(qint32 initiator, qint32 peer, qint32 index, qint32 num,
                                                           const QByteArray& userData)
{
    return {initiator, peer, index, num, userData};
}

RCAudioSendDataRequestPdu create_send_audio_data_request_pdu(qint32 initiator, const QByteArray& userData)
{
    return {initiator, userData};
}

RCVideoSendDataRequestPdu create_send_video_data_request_pdu(qint32 initiator, bool keyFrame, qint32 sequenceId,
                                                             qint32 sliceId, const QByteArray& userData)
{
    return {initiator, keyFrame, sequenceId, sliceId, userData};
}

} // namespace mirvala::RCPduPackage
