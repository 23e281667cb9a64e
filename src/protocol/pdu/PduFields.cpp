// Pairs each member of each message record with its field in the generated protobuf class.
#include "protocol/pdu/DataPdus.h"
#include "protocol/pdu/PduMapping.h"
#include "protocol/pdu/RegistryPdus.h"
#include "protocol/pdu/SessionPdus.h"
#include "protocol/wire/data.pb.h"
#include "protocol/wire/registry.pb.h"
#include "protocol/wire/session.pb.h"

namespace mirvala {

// wire/session.proto

MESSAGE(RCSendDataPdu)
{
    FIELD(type, type);
    FIELD(subType, sub_type);
    FIELD(initiator, initiator);
    FIELD(confId, conf_id);
    FIELD(sessionId, session_id);
    FIELD(channelId, channel_id);
    FIELD(upward, upward);
    FIELD(reliability, reliability);
    FIELD(priority, priority);
    FIELD(data, data);
    FIELD(peer, peer);
    FIELD(seg, seg);
    FIELD(totalSize, total_size);
    FIELD(siteId, site_id);
    FIELD(userId, user_id);
    FIELD(userName, user_name);
    FIELD(userRole, user_role);
    FIELD(deviceType, device_type);
    FIELD(site, site);
}

MESSAGE(RCConferenceDescriptorPdu)
{
    FIELD(id, id);
    FIELD(name, name);
    FIELD(description, description);
    FIELD(mode, mode);
    FIELD(password, password);
    FIELD(capacity, capacity);
    FIELD(userData, user_data);
}

MESSAGE(RCConferenceJoinRequestPdu)
{
    FIELD(type, type);
    FIELD(initiator, initiator);
    FIELD(nodeType, node_type);
    NESTED(confDesc, conf_desc);
}

MESSAGE(RCConferenceJoinResponsePdu)
{
    FIELD(type, type);
    FIELD(confId, conf_id);
    FIELD(result, result);
    NESTED(confDesc, conf_desc);
}

MESSAGE(RCConferenceLeaveRequestPdu)
{
    FIELD(type, type);
    FIELD(reason, reason);
}

MESSAGE(RCSessionJoinRequestPdu)
{
    FIELD(type, type);
    FIELD(id, id);
    FIELD(name, name);
    FIELD(tag, tag);
    FIELD(sessionData, session_data);
}

MESSAGE(RCSessionJoinResponsePdu)
{
    FIELD(type, type);
    FIELD(id, id);
    FIELD(responseData, response_data);
}

MESSAGE(RCChannelJoinRequestPdu)
{
    FIELD(type, type);
    FIELD(initiator, initiator);
    FIELD(channelId, channel_id);
}

MESSAGE(RCChannelJoinResponsePdu)
{
    FIELD(type, type);
    FIELD(initiator, initiator);
    FIELD(requestedChannelId, requested_channel_id);
    FIELD(result, result);
}

MESSAGE(RCChannelLeaveRequestPdu)
{
    FIELD(type, type);
    FIELD(initiator, initiator);
    LIST(channelIds, channel_ids);
}

// wire/registry.proto

MESSAGE(RCAdapterItemPdu)
{
    FIELD(type, type);
    FIELD(itemData, item_data);
}

MESSAGE(RCAdapterPdu)
{
    FIELD(type, type);
    LIST(item, item);
}

MESSAGE(RCRegistryRegisterKeyPdu)
{
    FIELD(type, type);
    FIELD(id, id);
    FIELD(name, name);
    FIELD(tag, tag);
    FIELD(userData, user_data);
}

MESSAGE(RCRegistryRegisterObjPdu)
{
    FIELD(type, type);
    FIELD(objId, obj_id);
    FIELD(name, name);
    FIELD(tag, tag);
    FIELD(owner, owner);
    FIELD(userData, user_data);
}

MESSAGE(RCRegistryUpdateObjPdu)
{
    FIELD(type, type);
    FIELD(subType, sub_type);
    FIELD(objId, obj_id);
    FIELD(userData, user_data);
}

MESSAGE(RCRegistryCounterRequestPdu)
{
    FIELD(type, type);
    FIELD(count, count);
}

MESSAGE(RCRegistryCounterResponsePdu)
{
    FIELD(type, type);
    FIELD(start, start);
    FIELD(end, end);
}

MESSAGE(RCRegistryTableItemPdu)
{
    FIELD(itemIdx, item_idx);
    FIELD(owner, owner);
    FIELD(itemData, item_data);
}

MESSAGE(RCRegistryTableUpdateItemPdu)
{
    FIELD(type, type);
    LIST(items, items);
}

MESSAGE(RCRegistryTableDeleteItemPdu)
{
    FIELD(type, type);
    LIST(itemIdx, item_idx);
}

MESSAGE(RCRegistryRosterItemPdu)
{
    FIELD(nodeId, node_id);
    FIELD(nodeData, node_data);
}

MESSAGE(RCRegistryRosterUpdateItemPdu)
{
    FIELD(type, type);
    LIST(items, items);
}

MESSAGE(RCRegistryRosterDeleteItemPdu)
{
    FIELD(type, type);
    FIELD(nodeId, node_id);
}

MESSAGE(RCRegistryQueueItemPdu)
{
    FIELD(owner, owner);
    FIELD(itemId, item_id);
    FIELD(itemData, item_data);
    FIELD(itemIdx, item_idx);
}

MESSAGE(RCRegistryQueueUpdateItemPdu)
{
    FIELD(type, type);
    LIST(items, items);
}

MESSAGE(RCRegistryQueueDeleteItemPdu)
{
    FIELD(type, type);
    FIELD(itemId, item_id);
}

// wire/data.proto

MESSAGE(RCChatSendDataRequestPdu)
{
    FIELD(initiator, initiator);
    FIELD(peer, peer);
    FIELD(isPublic, is_public);
    FIELD(userData, user_data);
    FIELD(fromRole, from_role);
    FIELD(fromName, from_name);
}

MESSAGE(RCConferenceSendDataRequestPdu)
{
    FIELD(initiator, initiator);
    FIELD(peer, peer);
    FIELD(isPublic, is_public);
    FIELD(userData, user_data);
}

MESSAGE(RCVideoSendDataRequestPdu)
{
    FIELD(initiator, initiator);
    FIELD(keyFrame, key_frame);
    FIELD(sequenceId, sequence_id);
    FIELD(sliceId, slice_id);
    FIELD(userData, user_data);
}

MESSAGE(RCAudioSendDataRequestPdu)
{
    FIELD(initiator, initiator);
    FIELD(userData, user_data);
}

MESSAGE(RCGiftSendDataRequestPdu)
{
    FIELD(initiator, initiator);
    FIELD(peer, peer);
    FIELD(index, index);
    FIELD(num, num);
    FIELD(userData, user_data);
}

MESSAGE(RCVideoDeviceInfoRecordPdu)
{
    FIELD(deviceId, device_id);
    FIELD(deviceName, device_name);
}

MESSAGE(RCShamLiveActionInfoPdu)
{
    FIELD(xmlName, xml_name);
    FIELD(type, type);
    FIELD(time, time);
    FIELD(deviceId, device_id);
    FIELD(deviceName, device_name);
}

MESSAGE(RCNodeInfoUserDataPdu)
{
    FIELD(qq, qq);
    FIELD(skype, skype);
    FIELD(mobile, mobile);
}

MESSAGE(RCNodeInfoRecordPdu)
{
    FIELD(nodeId, node_id);
    FIELD(name, name);
    FIELD(role, role);
    FIELD(level, level);
    LIST(audioRecords, audio_records);
    LIST(videoRecords, video_records);
    FIELD(status, status);
    FIELD(userData, user_data);
    FIELD(userId, user_id);
    FIELD(handUpTime, hand_up_time);
    FIELD(deviceType, device_type);
    FIELD(mobileDirection, mobile_direction);
    FIELD(liveType, live_type);
    LIST(shamLives, sham_lives);
}

MESSAGE(RCVideoChannelInfoRecordPdu)
{
    FIELD(status, status);
    FIELD(deviceId, device_id);
    FIELD(width, width);
    FIELD(height, height);
    FIELD(framerate, framerate);
    FIELD(bitrate, bitrate);
    FIELD(codec, codec);
    FIELD(peerId, peer_id);
    FIELD(url, url);
    FIELD(type, type);
    FIELD(shamlive, shamlive);
    FIELD(livetype, livetype);
}

MESSAGE(RCAudioChannelInfoRecordPdu)
{
    FIELD(status, status);
    FIELD(deviceId, device_id);
    FIELD(framerate, framerate);
    FIELD(bitrate, bitrate);
    FIELD(codec, codec);
}

MESSAGE(RCVoteQuestionPdu)
{
    FIELD(questionType, question_type);
    FIELD(optionNumber, option_number);
    FIELD(timeLimit, time_limit);
    LIST(options, options);
    LIST(answers, answers);
}

MESSAGE(RCVotingPollSettingsPdu)
{
    FIELD(timer, timer);
    FIELD(timeLimit, time_limit);
    FIELD(totalScore, total_score);
}

MESSAGE(RCVotingPollResultPdu)
{
    FIELD(title, title);
    FIELD(content, content);
    FIELD(score, score);
}

MESSAGE(RCVotingPollQuestionPdu)
{
    FIELD(index, index);
    FIELD(type, type);
    FIELD(title, title);
    LIST(options, options);
    FIELD(score, score);
    FIELD(timeLimit, time_limit);
    FIELD(restrictInput, restrict_input);
    FIELD(charLimit, char_limit);
    FIELD(answer, answer);
    LIST(selections, selections);
    LIST(responses, responses);
}

MESSAGE(RCVotingPollRecordPdu)
{
    NESTED(settings, settings);
    FIELD(title, title);
    LIST(results, results);
    LIST(questions, questions);
}

MESSAGE(RCRecordActionInfoPdu)
{
    FIELD(xmlName, xml_name);
    FIELD(time, time);
}

MESSAGE(RCDocSendDataRequestPdu)
{
    FIELD(id, id);
    FIELD(docType, doc_type);
    FIELD(uri, uri);
    FIELD(owner, owner);
    FIELD(from, from);
    FIELD(name, name);
    FIELD(curPageNo, cur_page_no);
    FIELD(curH, cur_h);
    FIELD(curV, cur_v);
    FIELD(scale, scale);
    FIELD(pageNum, page_num);
}

} // namespace mirvala
