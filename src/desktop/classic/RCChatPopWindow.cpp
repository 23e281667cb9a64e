/*
 * Titles the popup and sets its chat at construction, as the CONSTANT property needs.
 */
#include "desktop/classic/RCChatPopWindow.h"

#include "runtime/Texts.h"

namespace mirvala {

RCChatPopWindow::RCChatPopWindow(QQuickItem* chat) : m_chat(chat)
{
    setTitle(localized("Discussion"));
}

} // namespace mirvala
