// The entity of the video session, whose channels carry the cameras and the microphones.
#pragma once

#include "meeting/entities/ChannelApe.h"

namespace mirvala {

/// Unlike in the other channel tables, a claimed row names this node as its owner at once.
class RCVideoApe : public PictureChannelApe {
public:
    RCVideoApe();

    RCResult_E grab_channel() override;
    /// Claims a free row at random, at another position among the free rows than last time.
    RCResult_E grab_random_channel();
    /// Announces an own row as open again, with the stream that is being replayed as live.
    RCResult_E update_channel(qint32 channelId, qint32 livetype);

    void send_video(qint32 channelId, const RCVideoData_T& videoData) { sendPicture(channelId, videoData); }

private:
    RCResult_E claim(qint32 channelId) override;
    RCResult_E claimWithShamLive(qint32 channelId, qint32 livetype);
    void _on_table_update_over() override;
    void onMessage(const RCSendDataPdu& envelope) override;

    bool m_channelsInitialized = false;
    int m_lastRandomPosition = -1;
};

} // namespace mirvala
