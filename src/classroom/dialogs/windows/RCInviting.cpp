/*
 * Shows the join addresses and gathers mail addresses for an invitation. An address goes from the
 * entry field into the list, and sending joins both into one message for the owner. Making a QR
 * code is separate from this and only fills a property.
 */
#include "classroom/dialogs/windows/RCInviting.h"

#include "classroom/sharing/RCMainFrameEvent.h"
#include "foundation/Config.h"
#include "runtime/Texts.h"
#include "toolkit/QrCodes.h"

#include <QClipboard>
#include <QGuiApplication>

namespace mirvala {

RCInviting::RCInviting() : m_showsHostRow(config().customer != Config::customerPellux)
{
    setTitle(localized("InviteTitle1"));
    setImplicitSize(600, 240);
}

void RCInviting::addedToStage()
{
    RCPopupBase::addedToStage();
    // Read again here rather than in the constructor, so a change in Config shows at the next
    // opening. The mail list starts empty each time, while a half-typed entry stays.
    m_hostURL = config().hostURL;
    m_normalURL = config().normalURL;
    m_addresses.clear();
    emit addressesChanged();
}

void RCInviting::copy(const QString& address) const
{
    QGuiApplication::clipboard()->setText(address);
}

void RCInviting::setEntry(const QString& text)
{
    if (text == m_entry)
        return;
    m_entry = text;
    emit entryChanged();
}

void RCInviting::addAddress()
{
    if (!m_entry.contains('@'))
        m_entryPrompt = localized("EmailAddressInvalid");
    else if (m_addresses.size() >= MAX_INVITE_ADDRESS)
        m_entryPrompt = localized("EmailMAXNum");
    else {
        m_addresses << m_entry;
        emit addressesChanged();
    }
    // The entry is emptied even when it was refused; the prompt tells why.
    m_entry.clear();
    emit entryChanged();
}

void RCInviting::removeAddress(int index)
{
    if (index < 0 || index >= m_addresses.size())
        return;
    m_addresses.removeAt(index);
    emit addressesChanged();
}

void RCInviting::sendInvitation()
{
    QString message;
    // An entry typed but not added goes first and does not count towards the limit: entry "a@b"
    // with "c@d" in the list gives "a@b;c@d;".
    if (m_entry.indexOf('@') > 0)
        message += m_entry + ';';
    for (const QString& address : std::as_const(m_addresses))
        message += address + ';';
    m_addresses.clear();
    m_entry.clear();
    emit addressesChanged();
    emit entryChanged();
    send(RCInviteEvent::NAME, message);
    close();
}

void RCInviting::generateQRCode(const QString& text)
{
    m_qrCode = createQRCode(text);
    emit qrCodeChanged();
}

QImage createQRCode(const QString& text)
{
    constexpr int QUIET_ZONE = 2;
    QrCodeLibrary* const codes = qrCodeLibrary();
    // Without a QR code library the result is a null image.
    return codes ? codes->encode(text, QUIET_ZONE) : QImage();
}

} // namespace mirvala
