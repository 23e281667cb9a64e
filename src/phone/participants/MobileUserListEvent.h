// The view events of the phone's hand toggle. The rows of the desktop lists have an RCUserListEvent of their own.
#pragma once

#include "runtime/Events.h"

namespace mirvala::mobile::RCUserListEvent {

inline constexpr Topic<> HAND_UP{"mobile.hand.up"};
inline constexpr Topic<> HAND_DOWN{"mobile.hand.down"};
inline constexpr Topic<> HIDE_USER_VIEW{"mobile.hide.userlist"};

} // namespace mirvala::mobile::RCUserListEvent
