/*
 * Shows the build's details in one popup and collects a remark in another. A sent remark is kept
 * aside until the next one, so that a failed delivery can put it back.
 */
#include "classroom/dialogs/windows/AboutFeedback.h"

#include "classroom/sharing/RCMainFrameEvent.h"
#include "foundation/Config.h"
#include "runtime/Texts.h"
#include "toolkit/popups/Alert.h"

namespace mirvala {

RCAbout::RCAbout()
    : m_lines{localized("publishVersion") + config().publishVersion,
              localized("svnLastChangeRev") + config().svnLastChangeRev,
              localized("svnLastChangeDate") + config().svnLastChangeDate}
{
    setSize({380, 260});
    setTitle(localized("AboutUS"));
}

RCFeedback::RCFeedback() : m_labelColor(localized("DefaultInputColor"))
{
    setTitle(localized("SpeakToOrlune"));
}

void RCFeedback::commit()
{
    const QString message = m_remark + SEPARATOR + m_contact;
    // Moved aside before the event goes out: a listener that calls notSent() at once already finds
    // empty fields and the copies to restore.
    m_sentRemark = std::exchange(m_remark, {});
    m_sentContact = std::exchange(m_contact, {});
    emit textsChanged();
    send(RCFeedbackEvent::NAME, message);
    close();
}

void RCFeedback::notSent(const QString& reason)
{
    // Text in either field blocks the restoring of both.
    if (m_remark.isEmpty() && m_contact.isEmpty()) {
        m_remark = m_sentRemark;
        m_contact = m_sentContact;
        emit textsChanged();
    }
    Alert::show(this, reason);
}

} // namespace mirvala
