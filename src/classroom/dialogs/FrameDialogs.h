// The dialogs that a desktop frame opens, and what the frame does with their choices.
#pragma once

#include "classroom/dialogs/prompts/PlugInPrompt.h"
#include "toolkit/View.h"

namespace mirvala {

class RCClassNote;
class RCClassOverConfirm;
class RCClassPrompt;
class RCFinishClassPrompt;
class RCGrabHost;
class RCInviting;
class RCLogOutAlertWindow;
class RCLogOutAlertWindowHost;
class RCLogoutConform;
class RCSeekHelp;

/// Each dialog is made with the frame or on first use, wired once when it is made, and dropped after the choice that
/// ends it, from inside its own handler. The frame's events go out on the frame: RCMainFrameEvent's CLOSE_CLASS,
/// CLOSE_DESKTOP (bubbling) and GRAB_HOST_PASSWORD_OK, RCInviteEvent::NAME and notify::CANCEL_PLUG_IN_DOWNLOAD.
class FrameDialogs : public QObject {
public:
    /// `logout` is the frame's way out of the class.
    FrameDialogs(View& frame, std::function<void()> logout);
    ~FrameDialogs() override;

    // Leaving and ending the class
    /// The desktop window's close button: asks, and on yes asks the shell to close the window. Asked again while the
    /// question is open, it brings the question above whatever opened over it.
    void confirmClose();
    /// The exit control: the host may end the class for everybody or only leave, the others leave or stay.
    void askToLeave();
    /// The host asks to end the class.
    void finishClass();
    /// After the class was left, when Config has a back address: its button goes there.
    /// `accountStays`: this account is still in the class on another computer, so the class is not over for it.
    void showClassOver(bool accountStays = false);
    /// The class has been left: the prompts that would leave it, end it, take its host role, offer the plug-in or tell
    /// of its time go.
    void closeAtLeaving();
    /// The user's role has changed: a question whether to leave and the notice that the class time is up, where they
    /// stand, are shown again in the new role's words; the host's question whether to end the class and his
    /// invitation go from one who is no longer host, and the application for the role from one who now has it.
    void followRole();
    /// Ten minutes before the end, or at the end; it replaces the prompt on screen, and slides in at the frame's
    /// lower right corner, left of the chat when `besideChat`.
    void showClassPrompt(bool classOver, bool besideChat);

    // The class's dialogs
    void showGrabHost();
    void offerPlugIn(const QString& asker);
    void showInviting();
    void showSeekHelp();
    void showClassNote();

    RCLogoutConform& logoutConform();
    RCInviting& inviting();
    RCClassNote& note();

private:
    /// Off the screen now, deleted later: it may be the one whose handler runs.
    template <class T>
    void drop(QPointer<T>& dialog)
    {
        if (T* gone = std::exchange(dialog, nullptr).data())
            gone->discard();
    }
    /// False when the class could not be told, and the user stays.
    bool closeClassAndLeave();
    void leave();
    template <class T>
    void openOver(T& dialog, bool modal);
    /// The frame's lower right corner in the popups' layer.
    QPointF frameCorner() const;
    /// Where the class prompt rests once it has slid in.
    QPointF classPromptPlace(const RCClassPrompt& prompt, bool besideChat) const;

    View& m_frame;
    std::function<void()> m_logout;
    PlugInDownloadOffer m_plugInDownload;
    QPointer<RCLogoutConform> m_logoutConformWin;
    QPointer<RCLogOutAlertWindowHost> m_rcLogOutWindowHost;
    QPointer<RCLogOutAlertWindow> m_rcLogOutWindowNormal;
    QPointer<RCFinishClassPrompt> m_finishClassPrompt;
    QPointer<RCClassPrompt> m_classprompt;
    bool m_classPromptForHost = false;
    bool m_classPromptBesideChat = false;
    QPointer<RCGrabHost> m_grabHostDialog;
    QPointer<RCInviting> m_inviting;
    QPointer<RCSeekHelp> m_seekHelp;
    QPointer<RCClassNote> m_note;
};

} // namespace mirvala
