/*
 * Turns the stored class mode and chat mode into one request event and reports whether a listener
 * vetoed it.
 */
#include "classroom/chat/RCChatEx.h"

#include "classroom/video/settings/RCMediaSettings.h"
#include "foundation/Config.h"

namespace mirvala {

bool RCChatEx::updateSettings()
{
    ChatModeChange change{mediaSettings().modeChat == 0 ? RCChatEvent::HOST_MODE : RCChatEvent::FREE_MODE};
    // Any other value leaves the id at UNCHANGED, so the request then carries the class mode
    // alone.
    if (config().chatMode == 0)
        change.id = ChatModeChange::TO_HOST_CHAT;
    else if (config().chatMode == 1)
        change.id = ChatModeChange::TO_FREE_CHAT;
    return !send(RCChatEvent::CHANGE_MODE_EVENT, change).vetoed;
}

} // namespace mirvala
