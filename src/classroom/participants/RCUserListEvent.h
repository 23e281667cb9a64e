// The actions that the rows of a participant list offer. They bubble up to the list, where its mediator listens.
#pragma once

#include "runtime/Events.h"

#include <QString>

namespace mirvala {

struct RCUserListEvent {
    int node_id = 0;
    QString name;
    QString cmd;
    // The row's toggles after a switch.
    bool camOpened = false;
    bool micOpened = false;

    /// `cmd` is "open.camera", "close.camera", "open.mic" or "close.mic".
    static constexpr Topic<RCUserListEvent> DEVICE_ACTION{"DIVICE_CHANGE"};
    static constexpr Topic<RCUserListEvent> PRIVATE_CHAT{"PRIVATE_CHAT"};
    /// `name` holds the new bits of AuthorityValue in decimal.
    static constexpr Topic<RCUserListEvent> AUTHORIZE{"AUTHORIZE"};
    static constexpr Topic<RCUserListEvent> KICK_OUT{"KICK_OUT"};
    static constexpr Topic<RCUserListEvent> HAND_DOWN{"HAND_DOWN"};
    static constexpr Topic<RCUserListEvent> SET_HOST{"SET_HOST"};
    static constexpr Topic<RCUserListEvent> GRAB_HOST{"GRAB_HOST"};
    static constexpr Topic<RCUserListEvent> UPDATE_GIFT_STATUS{"UPDATE_GIFT_STATUS"};
    static constexpr Topic<RCUserListEvent> SEND_GIFT{"SEND_GIFT"};
    /// The host switches off a device that is being recorded; `cmd` says which.
    static constexpr Topic<RCUserListEvent> CLOSE_CAMERA_MIC{"CLOSE_CAMERA_MIC"};
    /// The host touches a device toggle while a recording is replayed as live.
    static constexpr Topic<RCUserListEvent> CLOSE_SHAMLIVE_PROMPT{"CLOSE_SHAMLIVE_PROMPT"};
};

} // namespace mirvala
