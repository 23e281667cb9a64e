#include "meeting/values/Commands.h"

#include "protocol/pdu/DataPdus.h"
#include "runtime/Bytes.h"

namespace mirvala {

bool mayGiveCommand(const RCConferenceNotify_T& command, qint32 sender, qint32 senderRole)
{
    const bool fromHost = senderRole == NR_MASTER;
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
    default:
        return true;
    }
}

} // namespace mirvala
