/*
 * Turns each answer to the exit question into one sequence: close the popup, send the chosen
 * event, discard the popup. The three ways out pass through exitBy(), which first marks the exit
 * if config().onInvoke is set. Cancelling skips that mark.
 */
#include "phone/frame/RCPopupExitClassWindow.h"

#include "classroom/sharing/RCMainFrameEvent.h"
#include "foundation/Config.h"
#include "foundation/Util.h"
#include "phone/RCMobileEvent.h"

namespace mirvala {

// The role decides, not the node id: that is drawn anew whenever the link fails.
RCPopupExitClassWindow::RCPopupExitClassWindow()
    : m_isHost(config().isHost()), m_isOffline(config().mobileOffline), m_turned(config().mobileLandscapeStatus)
{
    cover();
}

bool RCPopupExitClassWindow::offersQuitting() const
{
    return m_isOffline && Util::isAndroidPlatform();
}

void RCPopupExitClassWindow::leave()
{
    exitBy(RCMobileEvent::EXIT_CLASSROOM);
    // Only config() is used here, since exitBy() has already discarded the popup.
    if (config().hostID == config().nodeID)
        config().hostID = -1;
}

void RCPopupExitClassWindow::endClass()
{
    exitBy(RCMainFrameEvent::CLOSE_CLASS);
}

void RCPopupExitClassWindow::quitDirectly()
{
    exitBy(RCMainFrameEvent::DIRECTCLOSE_CLASS);
}

void RCPopupExitClassWindow::cancel()
{
    answer(RCMobileEvent::CLOSE_QUIT_WINDOW);
}

void RCPopupExitClassWindow::exitBy(Topic<> choice)
{
    if (config().onInvoke)
        config().onInvokeExit = true;
    answer(choice);
}

void RCPopupExitClassWindow::answer(Topic<> choice)
{
    close();
    send(choice);
    // Discarding comes last because send() still needs this object.
    discard();
}

} // namespace mirvala
