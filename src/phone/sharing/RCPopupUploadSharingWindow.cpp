/*
 * Turns taps in the sharing list into requests and leaves the tabs themselves to its listeners.
 * Deleting takes a detour through an alert, and the request goes out only after OK.
 */
#include "phone/sharing/RCPopupUploadSharingWindow.h"

#include "classroom/sharing/RCMainFrameEvent.h"
#include "classroom/sharing/RCSharingGroupEvent.h"
#include "phone/RCMobileEvent.h"
#include "phone/popups/Notices.h"
#include "phone/sharing/SharingList.h"
#include "runtime/Texts.h"
#include "toolkit/effects/UIEffects.h"

namespace mirvala {

RCPopupUploadSharingWindow::RCPopupUploadSharingWindow(SharingList& list) : m_sharingList(&list) {}

// A repeated call with the same state starts no second animation. Hiding the panel also closes a
// pending question about deletion.
void RCPopupUploadSharingWindow::setShown(bool shown)
{
    if (std::exchange(m_isShown, shown) == shown)
        return;
    if (!shown)
        closeAlert();
    UIEffects::animateEffect(this, {{"uncovered", m_uncovered, shown ? 1.0 : 0.0}});
}

void RCPopupUploadSharingWindow::setCurrentSharingID(int tabID)
{
    m_currentSharingID = tabID;
    emit changed();
}

void RCPopupUploadSharingWindow::choose(const QString& type, int tabID)
{
    send(RCMobileEvent::SWITCH_SHARING, {type, tabID});
    send(RCMobileEvent::HIDE_SHARING_CONTROL);
}

void RCPopupUploadSharingWindow::askToDelete(int tabID)
{
    // One question at a time: a second request is dropped while the alert is open.
    if (m_alert)
        return;
    m_alert = makeView<RCPopupNoticeAlert>(this, localized("mobileTipConfirmDel"), true);
    m_alert->listen(RCMobileEvent::CLOSE_ALERT_WINDOW, this, &RCPopupUploadSharingWindow::closeAlert);
    // The tab is captured with the question, so a change of the current tab in the meantime does
    // not alter what is deleted.
    m_alert->listen(RCMobileEvent::OK_ALERT_WINDOW, this, [this, tabID] {
        closeAlert();
        bubble(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE, {tabID});
    });
    m_alert->deleteOnClose();
    m_alert->open(Popup::Modal);
}

void RCPopupUploadSharingWindow::addWhiteboard()
{
    send(RCMainFrameEvent::NEW_WHITEBOARD_PAGE);
    send(RCMobileEvent::HIDE_SHARING_CONTROL);
}

void RCPopupUploadSharingWindow::addPicture()
{
    bubble(RCMobileEvent::SHOW_USER_CONTROL, {.ifOperatePic = true});
}

void RCPopupUploadSharingWindow::closeAlert()
{
    // m_alert is cleared before close(), so a close event raised on the way finds null and does
    // not close the alert twice.
    if (m_alert)
        std::exchange(m_alert, nullptr)->close();
}

} // namespace mirvala
