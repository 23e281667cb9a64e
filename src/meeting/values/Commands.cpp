#include "meeting/values/Commands.h"

#include "protocol/pdu/DataPdus.h"
#include "runtime/Bytes.h"

namespace mirvala {

bool mayGiveCommand(const RCConferenceNotify_T& command, qint32 sender, qint32 senderRole, qint32 peerRole)
{
    const bool fromHost = senderRole == NR_MASTER;
    const bool toHost = peerRole == NR_MASTER;
    switch (ByteReader(command._data).i32()) {
    case NT_MEDIA_DEVICE_ACTION:
    case NT_HAND_DOWN:
        return fromHost || command._peer == sender;
    // Only the host's rows and popups offer the rights boxes.
    case NT_AUTHORIZE:
    case NT_KICK_OUT:
    case NT_SET_HOST:
    case NT_CLOSE_CLASS:
    case NT_CLASS_TIME_SYNC:
    case NT_SHAMLIVE_TIME_SYNC:
        return fromHost;
    // Anyone's chat gives the host a flower or an egg; only the host's and the presenter's rows give others flowers.
    case NT_SEND_FLOWER_Gift:
        return toHost || fromHost || senderRole == NR_SLAVE;
    case NT_SEND_EGG_Gift:
        return toHost;
    default:
        return true;
    }
}

} // namespace mirvala
