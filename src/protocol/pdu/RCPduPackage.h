// Fills each kind of protocol message from its arguments; nothing is encoded, sent or checked here.
#pragma once

#include "protocol/RCMeetingInfo.h"
#include "protocol/pdu/SessionPdus.h"

namespace mirvala::RCPduPackage {

/// A conference id is a text; on the wire it is that number modulo 2^32, or 0.
qint32 conference_number(const std::optional<QString>& conferenceId);

/// What every envelope says about its message.
struct Routing {
    qint32 subType = PDU_UNSET;
    qint32 initiator = 0;
    std::optional<QString> confId;
    qint32 sessionId = 0;
    qint32 channelId = 0;
    bool reliability = true;
    RCPduPriority_E priority = DP_TOP;
    qint32 peer = 0;
    RCPduSegment_E seg = SEG_ONCE;
};

RCSendDataPdu create_connect_provider_request_pdu(const Routing& routing);
RCSendDataPdu create_connect_provider_response_pdu(const Routing& routing);
RCSendDataPdu create_send_data_pdu(const Routing& routing, bool upward);
RCSendDataPdu create_uniform_send_data_pdu(const Routing& routing);

RCConferenceJoinRequestPdu create_join_conference_request_pdu(qint32 initiator, RCPduNodeType_E nodeType,
                                                              const RCConferenceRecord_T& conference);
RCConferenceJoinResponsePdu create_join_conference_response_pdu(qint32 confId, RCPduResult_E result);
RCConferenceLeaveRequestPdu create_leave_conference_request_pdu(qint32 reason);
RCSessionJoinRequestPdu create_join_session_request_pdu(qint32 id, const QString& name, const QString& tag,
                                                        const QByteArray& sessionData = {});
RCSessionJoinResponsePdu create_join_session_response_pdu(qint32 id, const QByteArray& responseData = {});
RCChannelJoinRequestPdu create_join_channel_request_pdu(qint32 initiator, qint32 channelId);
RCChannelJoinResponsePdu create_join_channel_response_pdu(qint32 initiator, qint32 requestedChannelId,
                                                          RCPduResult_E result);
RCChannelLeaveRequestPdu create_leave_channel_request_pdu(qint32 initiator, const QList<qint32>& channelIds);

RCConferenceSendDataRequestPdu create_send_conference_data_request_pdu(qint32 initiator, qint32 peer, bool isPublic,
                                                                       const QByteArray& userData);
RCChatSendDataRequestPdu create_send_chat_data_request_pdu(qint32 initiator, qint32 peer, bool isPublic,
                                                           const QByteArray& userData, const QByteArray& fromName,
                                                           qint32 fromRole);
RCGiftSendDataRequestPdu create_send_gift_data_request_pdu(qint32 initiator, qint32 peer, qint32 index, qint32 num,
                                                           const QByteArray& userData);
RCAudioSendDataRequestPdu create_send_audio_data_request_pdu(qint32 initiator, const QByteArray& userData);
RCVideoSendDataRequestPdu create_send_video_data_request_pdu(qint32 initiator, bool keyFrame, qint32 sequenceId,
                                                             qint32 sliceId, const QByteArray& userData);

} // namespace mirvala::RCPduPackage
