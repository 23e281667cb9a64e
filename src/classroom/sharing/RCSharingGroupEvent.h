// The view events of the sharing area and its lists of tabs.
#pragma once

#include "runtime/Events.h"

#include <QString>

namespace mirvala {

struct GroupTab {
    int tabID = 0;
    QString comType; ///< the SharingComType of the sending group; may be empty
};

namespace RCSharingGroupEvent {
inline constexpr Topic<GroupTab> ENTER_FULLSCREEN{"sharing.group.enter.fullscreen"};
inline constexpr Topic<GroupTab> LEAVE_FULLSCREEN{"sharing.group.leave.fullscreen"};
inline constexpr Topic<GroupTab> START_SHARE{"sharing.group.start.sharing"};
inline constexpr Topic<GroupTab> STOP_SHARE{"sharing.group.stop.sharing"};
inline constexpr Topic<GroupTab> DISABLE_SHARE{"sharing.group.disable.sharing"};
inline constexpr Topic<GroupTab> ENABLE_SHARE{"sharing.group.enable.sharing"};
inline constexpr Topic<GroupTab> CALLOUT_LIST_ITEM_CLOSE{"callout.list.item.close.event"};
inline constexpr Topic<GroupTab> CALLOUT_LIST_ITEM_CLICK{"callout.list.item.click.event"};
/// Asks to make the tab the one that the whole class is shown.
inline constexpr Topic<GroupTab> SYNC_TABID{"sync.tabid"};
} // namespace RCSharingGroupEvent

} // namespace mirvala
