/*
 * Moves the host's class control through waiting, running and paused, and picks the button skins
 * that match. No method here sets the waiting state again, so a class can be started only once per
 * object. Each transition changes m_classState before it raises an event, so a listener that calls
 * back finds the new state.
 */
#include "classroom/dialogs/prompts/ClassControl.h"

#include "classroom/sharing/RCMainFrameEvent.h"
#include "foundation/Util.h"
#include "toolkit/Theme.h"

namespace mirvala {

namespace {

/// They stand beside the desktop-style popups, so they take the same scale.
void scaleLikeDialogs(QQuickItem& item)
{
    if (Util::isMobilePlatform())
        item.setScale(2 * Theme::unit());
}

} // namespace

RCDropdownBorderContainer::RCDropdownBorderContainer()
{
    setSize({104, 113});
    scaleLikeDialogs(*this);
}

RCClassPausingPrompt::RCClassPausingPrompt()
{
    setSize({260, 80});
    scaleLikeDialogs(*this);
}

QString RCDropdownBorderContainer::startSkin() const
{
    if (m_classState == CLASS_WAIT_START)
        return "shared/ClassStartButtonSkin";
    return m_classState == CLASS_STARTING ? "shared/ClassLivingButtonSkin" : "shared/ClassStoppingButtonSkin";
}

QString RCDropdownBorderContainer::pauseSkin() const
{
    return isPausing() ? "shared/ClassContinueButtonSkin" : "shared/ClassPausingButtonSkin";
}

void RCDropdownBorderContainer::startClass()
{
    if (m_classState != CLASS_WAIT_START)
        return;
    m_classState = CLASS_STARTING;
    setButtonStyle();
    send(RCMainFrameEvent::START_CLASS);
}

void RCDropdownBorderContainer::pauseClass()
{
    if (m_classState == CLASS_WAIT_START)
        return;
    // Taken before the state changes, because the event depends on the old one: from
    // CLASS_PAUSING, pauses is false, so the state becomes CLASS_STARTING and START_CLASS goes
    // out.
    const bool pauses = m_classState == CLASS_STARTING;
    m_classState = pauses ? CLASS_PAUSING : CLASS_STARTING;
    send(pauses ? RCMainFrameEvent::PAUSE_CLASS : RCMainFrameEvent::START_CLASS);
    setButtonStyle();
}

void RCDropdownBorderContainer::holdClass()
{
    if (m_classState != CLASS_STARTING)
        return;
    m_classState = CLASS_PAUSING;
    setButtonStyle();
}

void RCDropdownBorderContainer::closeClass()
{
    // Raises the request only; the state stays as it was.
    if (m_classState != CLASS_WAIT_START)
        send(RCMainFrameEvent::CLOSE_CLASS);
}

} // namespace mirvala
