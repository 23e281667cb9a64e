// Converts node and channel values to and from the bytes of their registry rows.
#pragma once

#include "protocol/ChannelRecords.h"
#include "protocol/pdu/DataPdus.h"

/// The unpack functions throw DecodeError. They leave a channel's owner alone: the registry carries
/// it beside the row's bytes.
namespace mirvala::RCRegistryApeOperator {

QByteArray pack_node_info(const RCNodeInfoRecordPdu& node);
void unpack_node_info(RCNodeInfoRecordPdu& node, const QByteArray& bytes);

/// Writes `status`, whatever the channel's own is. Without a channel all else is 0 or empty.
QByteArray pack_audio_channel_info(qint32 status, const RCAudioChannelInfo_T* channel = nullptr);
void unpack_audio_channel_info(RCAudioChannelInfo_T& channel, const QByteArray& bytes);

/// Writes `status`, whatever the channel's own is. Without a channel all else is 0 or empty.
QByteArray pack_video_channel_info(qint32 status, const RCVideoChannelInfo_T* channel = nullptr);
void unpack_video_channel_info(RCVideoChannelInfo_T& channel, const QByteArray& bytes);

} // namespace mirvala::RCRegistryApeOperator
