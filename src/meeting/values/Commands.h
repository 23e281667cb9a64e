// The conference commands, and who may give which.
#pragma once

#include "protocol/EntityRecords.h"

namespace mirvala {

/// A command's data is one of these codes, never a sum, followed by its argument.
enum RCNotifyType_E : qint32 {
    NT_DEFAULT = 0,
    NT_BROWSER = 1,
    NT_TABBAR = 2,
    NT_PPTSYNC = 4,
    NT_PDFSYNC = 8,
    NT_DOWNLOADSYNC = 16,
    NT_SHARING_CONTROL = 32,
    NT_MEDIA_DEVICE_ACTION = 64,
    NT_HAND_UP_ACTION = 128,
    NT_AUTHORIZE = 256,
    NT_KICK_OUT = 512,
    NT_HAND_DOWN = 1024,
    NT_SET_HOST = 2048,
    NT_SEND_FLOWER_Gift = 4096,
    NT_SEND_EGG_Gift = 8192,
    NT_CLOSE_CLASS = 65536,
    NT_CLASS_TIME_SYNC = 131072,
    NT_VOTE_SUBMIT = 262144,
    NT_RECORD_START_ACTION = 524288,
    NT_SHAMLIVE_TIME_SYNC = 1048576,
};

/// Whether some edition offers this command to a node of that role, for a peer of `peerRole`. `sender` is the
/// envelope's initiator, which the server sets; the command's own is whatever the sender wrote. Throws DecodeError for
/// a command without a code.
bool mayGiveCommand(const RCConferenceNotify_T& command, qint32 sender, qint32 senderRole, qint32 peerRole);

} // namespace mirvala
