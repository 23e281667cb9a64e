// The rows of the video, audio and screen channel tables, and the media data sent on a channel.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace mirvala {

enum RCChannelGrabStatus_E : qint32 {
    CGS_RELEASED = 0,
    CGS_PENDING = 1,  ///< Claimed; the stream is not announced yet.
    CGS_OPENNED = 2,  ///< The owner publishes.
    CGS_GRABBING = 3, ///< Never sent: this node waits for the answer to its claim.
};

struct RCVideoChannelData_T {
    qint32 device_id = 0;
    qint32 width = 0;
    qint32 height = 0;
    qint32 framerate = 0;
    qint32 bitrate = 0;
    qint32 codec = 0;
    std::optional<QString> peer_id; ///< How receivers reach the publisher's stream.
    std::optional<QString> url;     ///< The stream address of fast screen sharing.
    qint32 type = 0;
};

/// A row of the video or the screen table.
struct RCVideoChannelInfo_T {
    qint32 owner = 0;
    qint32 status = CGS_RELEASED;
    qint32 livetype = 0;
    std::optional<QString> shamlive; ///< The recording that is replayed as if live.
    RCVideoChannelData_T data;
};

struct RCVideoData_T {
    qint32 _initiator = 0;
    bool _is_key_frame = false;
    qint32 _sequence_id = 0;
    qint32 _slice_id = 0;
    QByteArray _data;
};

struct RCAudioChannelData_T {
    qint32 _device_id = 0;
    qint32 _framerate = 0;
    qint32 _bitrate = 0;
    qint32 _codec = 0;
};

struct RCAudioChannelInfo_T {
    qint32 _owner = 0;
    qint32 _status = CGS_RELEASED;
    RCAudioChannelData_T _data;
};

struct RCAudioData_T {
    qint32 _initiator = 0;
    QByteArray _data;
};

} // namespace mirvala
