#include "phone/participants/RCPopupApplyHostWindow.h"

#include "classroom/sharing/RCMainFrameEvent.h"
#include "phone/popups/Toaster.h"
#include "runtime/Texts.h"

namespace mirvala {

void RCPopupApplyHostWindow::init()
{
    cover();
    deleteOnClose();
}

// The portal judges the key, as it does for the desktop's dialog: the key that its meeting data hands every phone
// is no proof that the one who typed it may teach.
void RCPopupApplyHostWindow::confirm()
{
    if (m_isChecking)
        return;
    // A class whose host key the portal did not give cannot be taken over with an empty field.
    if (m_password.isEmpty())
        return refuse();
    m_isChecking = true;
    m_check.check(m_password, [this](std::optional<bool> accepted) { answered(accepted); });
}

void RCPopupApplyHostWindow::answered(std::optional<bool> accepted)
{
    m_isChecking = false;
    if (!accepted) {
        m_toaster.show(localized("GrabHostNotChecked"));
    } else if (!*accepted) {
        refuse();
    } else if (send(RCMainFrameEvent::USER_OPERATION, {UserOperation::APPLYHOST}).vetoed) {
        m_toaster.show(localized("SendFailedNetError"));
    } else {
        close();
        m_toaster.show(localized("mobileTipHostOn"));
    }
}

void RCPopupApplyHostWindow::refuse()
{
    m_password.clear();
    emit passwordChanged();
    m_toaster.show(localized("mobileHostPasswordWrong"));
}

} // namespace mirvala
