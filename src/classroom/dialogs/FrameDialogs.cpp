#include "classroom/dialogs/FrameDialogs.h"

#include "classroom/dialogs/windows/RCClassNote.h"
#include "classroom/dialogs/windows/RCGrabHost.h"
#include "classroom/dialogs/windows/RCInviting.h"
#include "classroom/dialogs/windows/SeekHelp.h"
#include "classroom/sharing/RCMainFrameEvent.h"
#include "foundation/Config.h"
#include "foundation/Util.h"
#include "meeting/facade/Notifications.h"

namespace mirvala {
namespace {

template <class T>
void openOver(T& dialog, QQuickItem& frame)
{
    dialog.open();
    dialog.center(&frame);
}

} // namespace

FrameDialogs::FrameDialogs(View& frame)
    : QObject(&frame), m_frame(frame),
      m_plugInDownload(frame, [this](const QString& asker) { m_frame.send(notify::CANCEL_PLUG_IN_DOWNLOAD, asker); })
{
    m_inviting = makeView<RCInviting>(this);
    m_inviting->listen(RCInviteEvent::NAME, this,
                       [this](const QString& addresses) { m_frame.send(RCInviteEvent::NAME, addresses); });
    m_note = makeView<RCClassNote>(this);
}

FrameDialogs::~FrameDialogs() = default;

RCInviting& FrameDialogs::inviting() const
{
    return *m_inviting;
}

RCClassNote& FrameDialogs::note() const
{
    return *m_note;
}

void FrameDialogs::showGrabHost()
{
    if (!m_grabHostDialog) {
        m_grabHostDialog = makeView<RCGrabHost>(this);
        m_grabHostDialog->listen(RCGrabHost::PASSWORD_CORRECT, this, [this] {
            // The next application makes a new dialog.
            std::exchange(m_grabHostDialog, nullptr)->discard();
            m_frame.send(RCMainFrameEvent::GRAB_HOST_PASSWORD_OK);
        });
    }
    openOver(*m_grabHostDialog, m_frame);
}

void FrameDialogs::offerPlugIn(const QString& asker)
{
    m_plugInDownload.offer(asker);
}

void FrameDialogs::showInviting()
{
    openOver(*m_inviting, m_frame);
}

void FrameDialogs::showSeekHelp()
{
    Util::randomArray(config().phoneNumber);
    if (!m_seekHelp) {
        m_seekHelp = makeView<RCSeekHelp>(this);
        m_seekHelp->listen(RCInviteEvent::NAME, this,
                           [this](const QString& mail) { m_frame.send(RCInviteEvent::NAME, mail); });
    }
    openOver(*m_seekHelp, m_frame);
}

void FrameDialogs::showClassNote()
{
    m_note->setSize(m_frame.size() / m_note->scale());
    openOver(*m_note, m_frame);
}

} // namespace mirvala
