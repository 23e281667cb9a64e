#include "phone/participants/RCPopupApplyHostWindow.h"

#include "classroom/sharing/RCMainFrameEvent.h"
#include "foundation/Config.h"
#include "phone/popups/Toaster.h"
#include "runtime/Texts.h"

namespace mirvala {

void RCPopupApplyHostWindow::init()
{
    cover();
    deleteOnClose();
}

void RCPopupApplyHostWindow::confirm()
{
    // A class whose host key the portal did not give cannot be taken over with an empty field.
    if (m_password.isEmpty() || m_password != config().hostKey) {
        m_password.clear();
        emit passwordChanged();
        m_toaster.show(localized("mobileHostPasswordWrong"));
    } else if (send(RCMainFrameEvent::USER_OPERATION, {UserOperation::APPLYHOST}).vetoed) {
        m_toaster.show(localized("SendFailedNetError"));
    } else {
        close();
        m_toaster.show(localized("mobileTipHostOn"));
    }
}

} // namespace mirvala
