#include "phone/popups/Notices.h"

#include "foundation/Config.h"
#include "phone/RCMobileEvent.h"

namespace mirvala {

NoticePopup::NoticePopup(const QString& noticeText, bool showTwoBtns)
    : m_noticeText(noticeText), m_showTwoBtns(showTwoBtns)
{
    cover();
}

void NoticePopup::addedToStage()
{
    if (m_turned)
        return;
    m_turned = config().mobileLandscapeStatus;
    emit turnedChanged();
}

RCPopupNoticeWindow::RCPopupNoticeWindow(const QString& noticeText, std::function<void()> callBack)
    : NoticePopup(noticeText, false), m_callBack(std::move(callBack))
{
}

void RCPopupNoticeWindow::answer(bool)
{
    close();
    if (m_callBack)
        m_callBack();
}

RCPopupNoticeAlert::RCPopupNoticeAlert(const QString& noticeText, bool showTwoBtns)
    : NoticePopup(noticeText, showTwoBtns)
{
}

void RCPopupNoticeAlert::answer(bool accepted)
{
    send(accepted ? RCMobileEvent::OK_ALERT_WINDOW : RCMobileEvent::CLOSE_ALERT_WINDOW);
}

} // namespace mirvala
