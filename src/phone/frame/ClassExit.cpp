#include "phone/frame/ClassExit.h"

#include "classroom/sharing/RCMainFrameEvent.h"
#include "foundation/Config.h"
#include "foundation/Util.h"
#include "phone/RCMobileEvent.h"
#include "phone/frame/RCPopupExitClassWindow.h"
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
    // The host stays until the command comes back, like everybody else.
    m_popup->listen(RCMainFrameEvent::CLOSE_CLASS, this, [this] { request(RCMainFrameEvent::CLOSE_CLASS); });
    m_popup->listen(RCMainFrameEvent::DIRECTCLOSE_CLASS, this, &quitOnAndroid);
    m_popup->open(Popup::Modal);
}

void ClassExit::leave()
{
    if (config().onInvoke)
        config().onInvokeExit = true;
    request(RCMainFrameEvent::PRE_LOG_OUT);
}

void ClassExit::prepareForQuit()
{
    stopListening(this);
    if (m_popup)
        m_popup->close();
}

void ClassExit::request(Topic<> event)
{
    const bool hasAskedToJoin = config().mobileEnterMainFrame != 0;
    if (hasAskedToJoin)
        m_frame.send(event);
    else
        quitOnAndroid();
}

} // namespace mirvala
