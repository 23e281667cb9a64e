#include "phone/frame/ClassExit.h"

#include "classroom/sharing/RCMainFrameEvent.h"
#include "foundation/Config.h"
#include "foundation/Util.h"
#include "phone/RCMobileEvent.h"
#include "phone/frame/RCPopupExitClassWindow.h"
#include "phone/popups/RCPopupWindow.h"
#include "runtime/Texts.h"
#include "toolkit/Platform.h"
#include "toolkit/Stage.h"

namespace mirvala {
namespace {

/// Elsewhere an application may not end itself.
void quitOnAndroid()
{
    if (Util::isAndroidPlatform())
        platform().quit();
}

} // namespace

ClassExit::ClassExit(View& frame) : m_frame(frame)
{
    Stage::current()->listen(Stage::BACK_KEY, this, [this] {
        const bool isAsking = m_popup && m_popup->isOpen();
        if (isAsking || !m_closesPanel || !m_closesPanel())
            ask();
        return Reply::Consume;
    });
}

void ClassExit::ask()
{
    if (m_popup && m_popup->isOpen())
        return;
    m_popup = makeView<RCPopupExitClassWindow>(this);
    m_popup->listen(RCMobileEvent::EXIT_CLASSROOM, this, &ClassExit::leave);
    m_popup->listen(RCMainFrameEvent::CLOSE_CLASS, this, &ClassExit::endClass);
    m_popup->listen(RCMainFrameEvent::DIRECTCLOSE_CLASS, this, &quitOnAndroid);
    m_popup->open(Popup::Modal);
}

void ClassExit::followRole()
{
    if (!m_popup || !m_popup->isOpen() || m_popup->offersToEndClass() == config().isHost())
        return;
    m_popup->close();
    m_popup->discard();
    ask();
}

void ClassExit::leave()
{
    if (config().onInvoke)
        config().onInvokeExit = true;
    if (hasAskedToJoin())
        m_frame.send(RCMainFrameEvent::PRE_LOG_OUT);
    else
        quitOnAndroid();
}

// The host stays until the command comes back, like everybody else. With the link down it reaches nobody, which the
// host is told.
void ClassExit::endClass()
{
    if (!hasAskedToJoin())
        quitOnAndroid();
    else if (m_frame.send(RCMainFrameEvent::CLOSE_CLASS).vetoed)
        RCPopupWindow::show(&m_frame, localized("SendFailedNetError"));
}

void ClassExit::prepareForQuit()
{
    stopListening(this);
    if (m_popup)
        m_popup->close();
}

bool ClassExit::hasAskedToJoin() const
{
    return config().mobileEnterMainFrame != 0;
}

} // namespace mirvala
