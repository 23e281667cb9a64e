/*
 * Turns the menu's buttons into bubbled tool choices, with setOpen() as the shared path for
 * opening and closing.
 */
#include "phone/whiteboard/RCMenuBarMobile.h"

#include "classroom/sharing/RCMainFrameEvent.h"
#include "foundation/Config.h"
#include "meeting/values/SharedValues.h"

namespace mirvala {

void RCMenuBarMobile::setFolded(bool folded)
{
    m_folded = folded;
    emit changed();
}

void RCMenuBarMobile::refactorMenu()
{
    // For other roles the menu keeps its present state.
    if (config().isHost() || config().isPresenter())
        openPen();
}

void RCMenuBarMobile::StateInVideoFullScreen()
{
    const bool landscape = config().mobileLandscapeStatus;
    setVisible(!landscape);
    setEnabled(!landscape);
}

void RCMenuBarMobile::openPen()
{
    setOpen(true);
}

void RCMenuBarMobile::toggleMenu()
{
    setOpen(!m_open);
}

void RCMenuBarMobile::clear()
{
    // The type selects what to clear and the tab id says which item, so setType() and setTabId()
    // must have run before.
    QString tool;
    if (m_type == SharingComType::whiteboard)
        tool = ToolChoice::CLEAR_WHITEBOARD;
    else if (m_type == SharingComType::document)
        tool = ToolChoice::CLEAR_DOCUMENT;
    bubble(RCMainFrameEvent::ACTIVATE_TOOL, {tool, QString::number(m_tabId)});
}

void RCMenuBarMobile::setOpen(bool open)
{
    // An already open menu still bubbles, so openPen() can arm the pen again.
    m_open = open;
    emit changed();
    bubble(RCMainFrameEvent::ACTIVATE_TOOL, {open ? ToolChoice::PEN : ""});
}

} // namespace mirvala
