#include "classroom/dialogs/FrameDialogs.h"

#include "classroom/dialogs/prompts/ClassPrompts.h"
#include "classroom/dialogs/prompts/LeavePrompts.h"
#include "classroom/dialogs/windows/RCClassNote.h"
#include "classroom/dialogs/windows/RCGrabHost.h"
#include "classroom/dialogs/windows/RCInviting.h"
#include "classroom/dialogs/windows/SeekHelp.h"
#include "classroom/sharing/RCMainFrameEvent.h"
#include "foundation/Config.h"
#include "foundation/Util.h"
#include "meeting/facade/Notifications.h"
#include "runtime/Addresses.h"
#include "runtime/Texts.h"
#include "toolkit/Platform.h"
#include "toolkit/Stage.h"
#include "toolkit/effects/UIEffects.h"
#include "toolkit/popups/Alert.h"

namespace mirvala {
namespace {

constexpr Millis SLIDE_LENGTH = 1000ms;
constexpr qreal PROMPT_BOTTOM_GAP = 20;
constexpr qreal PROMPT_RIGHT_GAP = 5;
constexpr qreal CHAT_COLUMN_GAP = 280;

/// Opens the way back in the system's browser. Where there is none, the user is told so, and `told` runs once he has
/// read it; false then.
bool openBackAddress(View& frame, const std::function<void()>& told)
{
    const QUrl back(config().backUrl);
    if (!mayOpen(back) || platform().openUrl(back))
        return true;
    Alert::show(&frame, localized("webNoBrowser").arg(config().backUrl), {}, [told](bool) {
        if (told)
            told();
    });
    return false;
}

} // namespace

FrameDialogs::FrameDialogs(View& frame, std::function<void()> logout)
    : QObject(&frame), m_frame(frame), m_logout(std::move(logout)),
      m_plugInDownload(frame, [this](const QString& asker) { m_frame.send(notify::CANCEL_PLUG_IN_DOWNLOAD, asker); })
{
}

FrameDialogs::~FrameDialogs() = default;

// These three last as long as the frame. They are made when first shown, which spares the frame's start their layouts.

RCLogoutConform& FrameDialogs::logoutConform()
{
    if (!m_logoutConformWin) {
        m_logoutConformWin = makeView<RCLogoutConform>(this);
        m_logoutConformWin->listen(RCLogoutConform::LOGOUT_YES, this, [this] {
            m_logoutConformWin->close();
            m_frame.bubble(RCMainFrameEvent::CLOSE_DESKTOP);
        });
    }
    return *m_logoutConformWin;
}

RCInviting& FrameDialogs::inviting()
{
    if (!m_inviting) {
        m_inviting = makeView<RCInviting>(this);
        m_inviting->listen(RCInviteEvent::NAME, this,
                           [this](const QString& addresses) { m_frame.send(RCInviteEvent::NAME, addresses); });
    }
    return *m_inviting;
}

RCClassNote& FrameDialogs::note()
{
    if (!m_note) {
        m_note = makeView<RCClassNote>(this);
        // The notes fill the frame for as long as they are open, through every change of the window's size.
        const auto fill = [this] {
            if (m_note->isOpen())
                m_note->setSize(m_frame.size() / m_note->scale());
        };
        connect(&m_frame, &QQuickItem::widthChanged, m_note, fill);
        connect(&m_frame, &QQuickItem::heightChanged, m_note, fill);
    }
    return *m_note;
}

template <class T>
void FrameDialogs::openOver(T& dialog, bool modal)
{
    dialog.open(modal ? Popup::Modal : Popup::Modeless);
    dialog.center(&m_frame);
}

void FrameDialogs::leave()
{
    m_logout();
}

// With the link down the end reaches nobody, and the class would go on without its host: he is told, and stays to
// end it once the link is back, or to leave it running.
bool FrameDialogs::closeClassAndLeave()
{
    if (m_frame.send(RCMainFrameEvent::CLOSE_CLASS).vetoed) {
        Alert::show(&m_frame, localized("SendFailedNetError"));
        return false;
    }
    leave();
    return true;
}

// A question still open may lie beneath a window that opened over it since, such as the device guide at the start:
// the window's close asked again brings it to the top, where it can be answered. It takes the keys, as the other
// dialogs that the user opens do, so that Escape puts it away and Tab starts at its buttons.
void FrameDialogs::confirmClose()
{
    RCLogoutConform& question = logoutConform();
    if (QQuickItem* layer = question.isOpen() ? question.parentItem() : nullptr) {
        if (QQuickItem* top = layer->childItems().constLast(); top != &question)
            question.stackAfter(top);
    }
    openOver(question, false);
    question.takeKeys();
}

void FrameDialogs::askToLeave()
{
    if (config().isHost()) {
        if (!m_rcLogOutWindowHost) {
            m_rcLogOutWindowHost = makeView<RCLogOutAlertWindowHost>(this);
            m_rcLogOutWindowHost->exitButton().listen(PromptButton::CLICK, this, [this] {
                drop(m_rcLogOutWindowHost);
                leave();
            });
            m_rcLogOutWindowHost->closeClassButton().listen(PromptButton::CLICK, this, [this] {
                drop(m_rcLogOutWindowHost);
                closeClassAndLeave();
            });
        }
        openOver(*m_rcLogOutWindowHost, true);
        return;
    }
    if (!m_rcLogOutWindowNormal) {
        m_rcLogOutWindowNormal = makeView<RCLogOutAlertWindow>(this);
        m_rcLogOutWindowNormal->exitButton().listen(PromptButton::CLICK, this, [this] {
            drop(m_rcLogOutWindowNormal);
            leave();
        });
    }
    openOver(*m_rcLogOutWindowNormal, true);
}

void FrameDialogs::finishClass()
{
    if (!m_finishClassPrompt) {
        m_finishClassPrompt = makeView<RCFinishClassPrompt>(this);
        m_finishClassPrompt->continueButton().listen(PromptButton::CLICK, this, [this] {
            drop(m_finishClassPrompt);
            closeClassAndLeave();
        });
    }
    openOver(*m_finishClassPrompt, true);
}

void FrameDialogs::showClassOver(bool accountStays)
{
    if (config().backUrl.isEmpty())
        return;
    auto* notice = makeView<RCClassOverConfirm>(this, accountStays);
    notice->deleteOnClose();
    // The class has gone from the window: once the notice is put away without going back, nothing is left in it.
    notice->listen(Popup::CLOSED, this, [this] { m_frame.bubble(RCMainFrameEvent::CLOSE_DESKTOP); });
    notice->confirmButton().listen(PromptButton::CLICK, notice, [this, notice] {
        notice->unlisten(Popup::CLOSED, this);
        notice->close();
        // The window goes where the page would have gone: to the back address. A system without a browser would
        // close it on nothing, so it closes once its user has been told why.
        const auto close = [this] { m_frame.bubble(RCMainFrameEvent::CLOSE_DESKTOP); };
        if (openBackAddress(m_frame, close))
            close();
    });
    openOver(*notice, true);
}

void FrameDialogs::closeAtLeaving()
{
    drop(m_rcLogOutWindowNormal);
    drop(m_rcLogOutWindowHost);
    drop(m_finishClassPrompt);
    drop(m_classprompt);
    drop(m_grabHostDialog);
    // The offer has no close button: what asked for the plug-in went with the class.
    m_plugInDownload.withdraw();
    if (m_logoutConformWin)
        m_logoutConformWin->close();
    for (Popup* window : std::initializer_list<Popup*>{m_inviting, m_seekHelp}) {
        if (window && window->isOpen())
            window->close();
    }
    // Notes not saved yet are the user's own writing: they stay, or come back, so that they can still be saved.
    if (m_note && m_note->holdsUnsavedText())
        showClassNote();
    else if (m_note && m_note->isOpen())
        m_note->close();
}

// A former host left with the host's question could still end the class for everybody.
void FrameDialogs::followRole()
{
    const bool isHost = config().isHost();
    if (!isHost) {
        drop(m_finishClassPrompt);
        // The invitation is the host's, and the host's join address is his alone.
        if (m_inviting && m_inviting->isOpen())
            m_inviting->close();
    } else {
        // One made host by the host no longer applies for the role.
        drop(m_grabHostDialog);
    }
    const bool asksAsHost = m_rcLogOutWindowHost && m_rcLogOutWindowHost->isOpen();
    const bool asksAsOther = m_rcLogOutWindowNormal && m_rcLogOutWindowNormal->isOpen();
    if ((asksAsHost && !isHost) || (asksAsOther && isHost)) {
        drop(m_rcLogOutWindowHost);
        drop(m_rcLogOutWindowNormal);
        askToLeave();
    }
    if (m_classprompt && m_classprompt->isOpen() && m_classprompt->isClassOver() && m_classPromptForHost != isHost)
        showClassPrompt(true, m_classPromptBesideChat);
}

void FrameDialogs::showClassPrompt(bool classOver, bool besideChat)
{
    drop(m_classprompt);
    m_classprompt = makeView<RCClassPrompt>(this, classOver ? 0 : 10);
    m_classPromptForHost = config().isHost();
    m_classPromptBesideChat = besideChat;
    // Nothing calls the class-over prompt up again, and the host cannot put it away: it stays until the class ends.
    m_classprompt->classOverButton().listen(PromptButton::CLICK, this, [this] {
        if (closeClassAndLeave())
            drop(m_classprompt);
    });
    if (!config().backUrl.isEmpty() && !config().isHost()) {
        m_classprompt->confirmButton().listen(PromptButton::CLICK, this, [this] { openBackAddress(m_frame, {}); });
    }
    m_classprompt->open();

    RCClassPrompt* prompt = m_classprompt;
    const QPointF place = classPromptPlace(*prompt, besideChat);
    UIEffects::moveEffect(prompt, place.x(), place.x(), frameCorner().y(), place.y(), SLIDE_LENGTH);
    // It stays in the frame's corner, however the window is made larger or smaller.
    const auto follow = [this, prompt, besideChat] {
        const QPointF place = classPromptPlace(*prompt, besideChat);
        UIEffects::moveEffect(prompt, UIEffects::UNASSIGNED, place.x(), UIEffects::UNASSIGNED, place.y(), 0ms);
    };
    connect(&m_frame, &QQuickItem::widthChanged, prompt, follow);
    connect(&m_frame, &QQuickItem::heightChanged, prompt, follow);
}

QPointF FrameDialogs::frameCorner() const
{
    QQuickItem* layer = Stage::current() ? Stage::current()->popupLayer() : nullptr;
    return layer ? m_frame.mapToItem(layer, QPointF(m_frame.width(), m_frame.height())) : QPointF();
}

QPointF FrameDialogs::classPromptPlace(const RCClassPrompt& prompt, bool besideChat) const
{
    const QPointF corner = frameCorner();
    const QSizeF size = prompt.size() * prompt.scale();
    return {corner.x() - size.width() - (besideChat ? CHAT_COLUMN_GAP : PROMPT_RIGHT_GAP),
            corner.y() - size.height() - PROMPT_BOTTOM_GAP};
}

void FrameDialogs::showGrabHost()
{
    if (!m_grabHostDialog) {
        m_grabHostDialog = makeView<RCGrabHost>(this);
        // A role that cannot reach the class leaves the dialog standing, with its password, for another try.
        m_grabHostDialog->listen(RCGrabHost::PASSWORD_CORRECT, this, [this] {
            if (m_frame.send(RCMainFrameEvent::GRAB_HOST_PASSWORD_OK).vetoed)
                return Reply::Veto;
            drop(m_grabHostDialog);
            return Reply::Pass;
        });
    }
    openOver(*m_grabHostDialog, false);
    // The password is typed at once: keys left with the chat input beneath would send it to the whole class.
    m_grabHostDialog->forceActiveFocus();
}

void FrameDialogs::offerPlugIn(const QString& asker)
{
    m_plugInDownload.offer(asker);
}

void FrameDialogs::showInviting()
{
    openOver(inviting(), false);
    inviting().takeKeys();
}

void FrameDialogs::showSeekHelp()
{
    Util::randomArray(config().phoneNumber);
    if (!m_seekHelp) {
        m_seekHelp = makeView<RCSeekHelp>(this);
        m_seekHelp->listen(RCInviteEvent::NAME, this,
                           [this](const QString& mail) { m_frame.send(RCInviteEvent::NAME, mail); });
    }
    openOver(*m_seekHelp, false);
    m_seekHelp->takeKeys();
}

void FrameDialogs::showClassNote()
{
    note().setSize(m_frame.size() / note().scale());
    openOver(note(), false);
    // The note is written at once: keys left with the chat input beneath would send it to the class with Enter.
    note().takeKeysInto("noteArea");
}

} // namespace mirvala
