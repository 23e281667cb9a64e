#include "phone/popups/ClassInformation.h"

#include "phone/RCMobileEvent.h"
#include "runtime/Texts.h"

namespace mirvala {

void RCMoreButtonsWindow::choose(const QString& entry)
{
    if (entry == "classTip")
        send(RCMobileEvent::CLASS_NOTIFICATION);
    else if (entry == "classShr")
        send(RCMobileEvent::FEEDBACK);
    else if (entry == "report")
        send(RCMobileEvent::REPORT);
}

MessageWindow::MessageWindow(const QString& title, const QString& message) : m_title(title), m_message(message)
{
    cover(0.7, 0.5);
}

RCPopupTipWindow::RCPopupTipWindow() : MessageWindow(localized("more.classTip"), localized("more.classTipText")) {}

RCPopupSignWindow::RCPopupSignWindow() : MessageWindow(localized("more.signIn"), localized("more.signInText")) {}

RCPopupFeedAndReportWindow::RCPopupFeedAndReportWindow(bool ifReport) : m_ifReport(ifReport)
{
    cover();
}

QString RCPopupFeedAndReportWindow::title() const
{
    return m_ifReport ? localized("more.report") : localized("more.feedback");
}

QStringList RCPopupFeedAndReportWindow::reasons() const
{
    return (m_ifReport ? localized("more.reportReasons") : localized("more.feedbackReasons")).split('\n');
}

void RCPopupFeedAndReportWindow::toggle(const QString& reason)
{
    if (!m_chosen.removeOne(reason))
        m_chosen.append(reason);
    emit chosenChanged();
}

} // namespace mirvala
