#include "protocol/registry/RCRegistryApeOperator.h"

namespace mirvala::RCRegistryApeOperator {

QByteArray pack_node_info(const RCNodeInfoRecordPdu& node)
{
    return encodePdu(node);
}

void unpack_node_info(RCNodeInfoRecordPdu& node, const QByteArray& bytes)
{
    decodePdu(bytes, node);
}

QByteArray pack_audio_channel_info(qint32 status, const RCAudioChannelInfo_T* channel)
{
    const auto data = channel ? channel->_data : RCAudioChannelData_T{};
    return encodePdu(RCAudioChannelInfoRecordPdu{status, data._device_id, data._framerate, data._bitrate, data._codec});
}

void unpack_audio_channel_info(RCAudioChannelInfo_T& channel, const QByteArray& bytes)
{
    const auto row = decodePdu<RCAudioChannelInfoRecordPdu>(bytes);
    channel._status = row.status;
    channel._data = {row.deviceId, row.framerate, row.bitrate, row.codec};
}

QByteArray pack_video_channel_info(qint32 status, const RCVideoChannelInfo_T* channel)
{
    if (!channel)
        return encodePdu(RCVideoChannelInfoRecordPdu{.status = status});

    const auto& data = channel->data;
    return encodePdu(RCVideoChannelInfoRecordPdu{
        .status = status,
        .deviceId = data.device_id,
        .width = data.width,
        .height = data.height,
        .framerate = data.framerate,
        .bitrate = data.bitrate,
        .codec = data.codec,
        .peerId = data.peer_id,
        .url = data.url,
        .type = data.type,
        .shamlive = channel->shamlive,
        .livetype = channel->livetype,
    });
}

void unpack_video_channel_info(RCVideoChannelInfo_T& channel, const QByteArray& bytes)
{
    const auto row = decodePdu<RCVideoChannelInfoRecordPdu>(bytes);
    channel.status = row.status;
    channel.livetype = row.livetype;
    channel.shamlive = row.shamlive;
    channel.data = {
        .device_id = row.deviceId,
        .width = row.width,
        .height = row.height,
        .framerate = row.framerate,
        .bitrate = row.bitrate,
        .codec = row.codec,
        .peer_id = row.peerId,
        .url = row.url,
        .type = row.type,
    };
}

} // namespace mirvala::RCRegistryApeOperator
