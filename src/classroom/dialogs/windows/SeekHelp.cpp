/*
 * Leads a user who needs help to a messenger chat or a phone number, both taken from Config.
 * ContactLinks builds and opens the chat link for both popups here. The help popup also raises an
 * event with the help mail address before it opens the chat.
 */
#include "classroom/dialogs/windows/SeekHelp.h"

#include "classroom/sharing/RCMainFrameEvent.h"
#include "foundation/Config.h"
#include "foundation/Settings.h"
#include "foundation/Util.h"
#include "runtime/Addresses.h"
#include "runtime/Texts.h"
#include "toolkit/Platform.h"

namespace mirvala {

QUrl ContactLinks::messengerChat(const QString& number)
{
    // The number is read as a number: white space goes, and what is no number says so.
    bool isNumber = false;
    const QString trimmed = number.trimmed();
    const qlonglong value = trimmed.toLongLong(&isNumber);
    // For example " 0123 " becomes "123", blank text becomes "0" and "abc" becomes "NaN".
    const QString uin = trimmed.isEmpty() ? "0" : isNumber ? QString::number(value) : "NaN";

    // Every value is percent-encoded whole: a query keeps "+" as it is, and a web server reads that as a space.
    const auto encoded = [](const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
    // "Message/" is appended as it stands, so the configured address must end with a slash.
    QUrl link(settings().messenger + "Message/");
    link.setQuery(QString("uin=%1&websiteName=%2&Menu=yes").arg(encoded(uin), encoded(settings().messengerSite)),
                  QUrl::StrictMode);
    return link;
}

bool ContactLinks::messengerOpens()
{
    return mayOpen(QUrl(settings().messenger));
}

bool ContactLinks::callMessenger(const Log& log, QObject* asker)
{
    // A reference: the reordering below changes Config's own list, and the number that ends up
    // first is the one contacted.
    QStringList& numbers = config().qqNumber;
    if (numbers.isEmpty()) {
        log.error("QQ number does not exist!");
        return false;
    }
    Util::randomArray(numbers);
    if (!openLink(messengerChat(numbers.first()), asker)) {
        log.error("the messenger link is not an http or https address");
        return false;
    }
    return true;
}

RCSeekHelp::RCSeekHelp()
    : m_hasMessenger(!config().qqNumber.isEmpty() && ContactLinks::messengerOpens()),
      m_hasPhone(!config().phoneNumber.isEmpty())
{
    setTitle(localized("seekHelp"));
    setSize({380, 186});
}

void RCSeekHelp::addedToStage()
{
    RCPopupBase::addedToStage();
    if (config().phoneNumber.isEmpty()) {
        m_log.error("phone number does not exist!");
        // Clears the number of an earlier opening, which would otherwise still show.
        m_phoneNumber.clear();
    } else {
        m_phoneNumber = config().phoneNumber.first();
    }
    emit phoneNumberChanged();
}

void RCSeekHelp::qqButtonCliclHandler()
{
    // Checked here as well as in callMessenger(), because the event must not go out when there is
    // no number to contact.
    if (config().qqNumber.isEmpty()) {
        m_log.error("QQ number does not exist!");
        return;
    }
    send(RCInviteEvent::NAME, config().helpMail);
    ContactLinks::callMessenger(m_log, this);
}

void RCCallQQForGuid::qqButtonCliclHandler()
{
    ContactLinks::callMessenger(m_log, this);
}

} // namespace mirvala
