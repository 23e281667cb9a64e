// The dialogs that a desktop frame opens on request, and what the frame does with their choices.
#pragma once

#include "classroom/dialogs/prompts/PlugInPrompt.h"
#include "toolkit/View.h"

namespace mirvala {

class RCClassNote;
class RCGrabHost;
class RCInviting;
class RCSeekHelp;

/// Each dialog is made with the frame or on first use, wired once when it is made, and dropped after the choice that
/// ends it, from inside its own handler. Their events go out on the frame: RCMainFrameEvent::GRAB_HOST_PASSWORD_OK,
/// RCInviteEvent::NAME and notify::CANCEL_PLUG_IN_DOWNLOAD.
class FrameDialogs : public QObject {
public:
    explicit FrameDialogs(View& frame);
    ~FrameDialogs() override;

    /// The participant applies for the host role.
    void showGrabHost();
    /// An attempt found no plug-in; cancelling ends it and the others that asked meanwhile.
    void offerPlugIn(const QString& asker);
    void showInviting();
    /// Shows one of the support telephone numbers at random.
    void showSeekHelp();
    /// Fills the frame.
    void showClassNote();

    RCInviting& inviting() const;
    RCClassNote& note() const;

private:
    View& m_frame;
    PlugInDownloadOffer m_plugInDownload;
    QPointer<RCGrabHost> m_grabHostDialog;
    QPointer<RCInviting> m_inviting;
    QPointer<RCSeekHelp> m_seekHelp;
    QPointer<RCClassNote> m_note;
};

} // namespace mirvala
