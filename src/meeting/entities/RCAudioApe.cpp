/*
 * Sends and receives the sound messages of the audio session, while the table of its channels is
 * left to the base class.
 */
#include "meeting/entities/RCAudioApe.h"

#include "foundation/Config.h"

namespace mirvala {

using namespace RCApeEvent;
using namespace RCConst_E;

// The row count is read from the settings once, here, so a later change of maxMediaChannels does
// not reach this entity.
RCAudioApe::RCAudioApe()
    : AudioChannelApe("RCAudioApe", AUDIO_SESSION_ID, AUDIO_SESSION_NAME, AUDIO_SESSION_TAG,
                      {.object = {AUDIO_OBJ_TABLE_ID, AUDIO_OBJ_TABLE_NAME, AUDIO_OBJ_TABLE_TAG},
                       .rowCount = config().maxMediaChannels,
                       .updated = E_UPDATE_AUDIO_CHANNEL})
{
}

void RCAudioApe::send_audio(qint32 channelId, const RCAudioData_T& audioData)
{
    const auto message = RCPduPackage::create_send_audio_data_request_pdu(audioData._initiator, audioData._data);
    _send_data(RCPDU_AUDIO_SEND_DATA_REQUEST, channelId, false, DP_MEDIUM, encodePdu(message));
}

void RCAudioApe::onMessage(const RCSendDataPdu& envelope)
{
    // The session's other messages arrive here as well and must not be decoded as sound.
    if (envelope.subType != RCPDU_AUDIO_SEND_DATA_REQUEST)
        return;
    const auto message = decodePdu<RCAudioSendDataRequestPdu>(envelope.data);
    const RCAudioData_T sound{message.initiator.value_or(envelope.initiator), message.userData};
    _notify(E_AUDIO_DATA, {envelope.sessionId, envelope.channelId, sound});
}

} // namespace mirvala
