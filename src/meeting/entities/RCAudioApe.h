// The entity of the audio session. Every client registers its table, although sound travels in the video channels.
#pragma once

#include "meeting/entities/ChannelApe.h"

namespace mirvala {

class RCAudioApe : public AudioChannelApe {
public:
    RCAudioApe();

    void send_audio(qint32 channelId, const RCAudioData_T& audioData);

private:
    void onMessage(const RCSendDataPdu& envelope) override;
};

} // namespace mirvala
