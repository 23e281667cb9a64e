#include "classroom/dialogs/windows/AboutFeedback.h"

#include "classroom/sharing/RCMainFrameEvent.h"
#include "foundation/Config.h"
#include "runtime/Texts.h"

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
    m_remark.clear();
    m_contact.clear();
    emit textsChanged();
    send(RCFeedbackEvent::NAME, message);
    close();
}

} // namespace mirvala
