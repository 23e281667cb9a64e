/*
 * Runs the sheet of actions on a participant, on the user's own devices or on picture sources.
 * showFor() picks the area and copies the participant's state into the switches; the actions then
 * send a USER_OPERATION, which the frame passes on and may veto. Most actions end in request(),
 * which shows the outcome as a toast and dismisses the sheet. followRole() and participantLeft()
 * dismiss it when its area or its participant no longer applies.
 */
#include "phone/participants/RCPopupOperateUsersWindow.h"

#include "foundation/Config.h"
#include "foundation/MobileValue.h"
#include "meeting/facade/Notifications.h"
#include "phone/participants/RCPopupApplyHostWindow.h"
#include "runtime/Texts.h"

namespace mirvala {

// A picture request wins over everything else. Otherwise, with this user as node 7 and host, row 7
// gives OwnDevices and row 9 HostControls; were node 3 the host, row 7 would give HostApply and
// row 9 PrivateChatWith.
void RCPopupOperateUsersWindow::showFor(const UserControlRequest& request)
{
    m_data = request;
    const MobileParticipant& participant = request.participant;
    const bool isSelf = participant.nodeId == config().nodeID;
    if (request.ifOperatePic)
        m_area = PictureSources;
    else if (config().nodeID == config().hostID)
        m_area = isSelf ? OwnDevices : HostControls;
    else
        m_area = isSelf ? HostApply : PrivateChatWith;

    m_cameraSelected = participant.status & NR_CAMERA_OPEN;
    m_micSelected = participant.status & NR_MIC_OPEN;
    m_presenterSelected = participant.role == NR_SLAVE;
    emit changed();
}

void RCPopupOperateUsersWindow::followRole()
{
    bool fits = true;
    switch (m_area) {
    case HostControls:
    case OwnDevices:
        fits = config().isHost();
        break;
    case PictureSources:
        fits = config().isHost() || config().isPresenter();
        break;
    case HostApply:
        // One made host meanwhile by the host has nothing left to apply for.
        fits = !config().isHost();
        break;
    case PrivateChatWith:
        break;
    }
    // The area keeps its last value while the sheet is hidden, so visibility has to be checked
    // too.
    if (isVisible() && !fits)
        dismiss();
    // Done even when the sheet is hidden, because applyForHost() dismisses it while the key popup
    // stays open.
    if (config().isHost())
        closeApplyHostWindow();
}

void RCPopupOperateUsersWindow::participantLeft(int nodeId)
{
    // Only these two areas act on somebody else; a departure must not shut the user's own sheet or
    // the picture choice.
    const bool onAnother = m_area == HostControls || m_area == PrivateChatWith;
    if (isVisible() && onAnother && nodeId == m_data.participant.nodeId)
        dismiss();
}

void RCPopupOperateUsersWindow::toggleCamera()
{
    // The switch flips before the request is built, since deviceOperation() reads the new state
    // from the members.
    const bool opens = m_cameraSelected = !m_cameraSelected;
    if (maySwitch(opens, m_data.videoDeviceOpenedUsers, config().maxVideoChannels)) {
        const UserOperation operation = deviceOperation(opens ? notify::OPEN_CAMERA : notify::CLOSE_CAMERA);
        // An opened camera publishes the microphone with it.
        m_micSelected |= opens;
        request(operation, opens ? localized("mobileTipVideoOn") : localized("mobileTipVideoOff"));
    } else if (!opens) {
        // A refused closing sends nothing, so the switch goes back to on.
        m_cameraSelected = true;
    }
    emit changed();
}

void RCPopupOperateUsersWindow::toggleMic()
{
    const bool opens = m_micSelected = !m_micSelected;
    if (maySwitch(opens, m_data.audioDeviceOpenedUsers, config().maxAudioChannels)) {
        request(deviceOperation(opens ? notify::OPEN_MIC : notify::CLOSE_MIC),
                opens ? localized("mobileTipVoiceOn") : localized("mobileTipVoiceOff"));
    } else if (!opens) {
        m_micSelected = true;
    }
    emit changed();
}

// A link that fails and comes back makes this user a new node, so the sheet on his own row follows him there.
int RCPopupOperateUsersWindow::participantNode() const
{
    return m_area == OwnDevices ? config().nodeID : m_data.participant.nodeId;
}

bool RCPopupOperateUsersWindow::maySwitch(bool opens, int openedUsers, int maxChannels)
{
    // The recording is made from the host's stream: his devices stay open, and the panel stays as it was.
    if (!opens)
        return !config().enableRecord || participantNode() != config().hostID;
    // The limit itself is still reachable: with a maximum of 6, a fifth open device lets one more
    // open, a sixth does not.
    if (openedUsers < maxChannels)
        return true;
    m_toaster.show(localized("CannotOpenDeviceAnyMore"));
    dismiss();
    return false;
}

UserOperation RCPopupOperateUsersWindow::deviceOperation(Topic<int> command) const
{
    // Both switches travel with either command, so the one not touched must be up to date as well.
    return {.operationType = UserOperation::CONTROLMEDIA,
            .node_id = participantNode(),
            .cmd = nameOf(command),
            .camOpened = m_cameraSelected,
            .micOpened = m_micSelected};
}

void RCPopupOperateUsersWindow::togglePresenter()
{
    const bool grants = m_presenterSelected = !m_presenterSelected;
    emit changed();
    // Authority travels as text; "0" withdraws the presenter's role.
    const QString authority = QString::number(grants ? AuthorityValue::AUTH_PRESENTER : 0);
    request({UserOperation::SETPRESENTER, m_data.participant.nodeId, authority, nameOf(notify::AUTHORIZE)},
            grants ? localized("mobileTipPresenterOn") : localized("mobileTipPresenterOff"));
}

void RCPopupOperateUsersWindow::remove()
{
    request({UserOperation::REMOVE, m_data.participant.nodeId, name()}, localized("mobileTipRemoveSuc"));
}

void RCPopupOperateUsersWindow::request(const UserOperation& operation, const QString& confirmation)
{
    // The confirmation means only that the request was not vetoed on its way out, not that the
    // participant's device or role has changed.
    const bool failed = send(RCMainFrameEvent::USER_OPERATION, operation).vetoed;
    m_toaster.show(failed ? localized("SendFailedNetError") : confirmation);
    dismiss();
}

void RCPopupOperateUsersWindow::startPrivateChat()
{
    send(RCMainFrameEvent::USER_OPERATION, {UserOperation::PRIVATECHAT, m_data.participant.nodeId, name()});
}

void RCPopupOperateUsersWindow::applyForHost()
{
    // Closes an earlier key popup first, so that two never stand open together.
    closeApplyHostWindow();
    m_applyHostWindow = makeView<RCPopupApplyHostWindow>(this, m_toaster);
    m_applyHostWindow->listen(RCMainFrameEvent::USER_OPERATION, this, [this](const UserOperation& operation) {
        // Relays the popup's request through this panel. The returned veto reaches the popup's own
        // send(), which then shows the network error and stays open; otherwise the popup closes
        // itself.
        const bool failed = send(RCMainFrameEvent::USER_OPERATION, operation).vetoed;
        dismiss();
        return failed ? Reply::Veto : Reply::Pass;
    });
    m_applyHostWindow->open();
    dismiss();
}

// The result lets the frame's back key stop here if a popup was closed, or go on to the next panel
// if none was open.
bool RCPopupOperateUsersWindow::closeApplyHostWindow()
{
    if (!m_applyHostWindow || !m_applyHostWindow->isOpen())
        return false;
    m_applyHostWindow->close();
    return true;
}

void RCPopupOperateUsersWindow::choosePicture(const QString& pictureType)
{
    send(RCMainFrameEvent::NEW_PICTURE_PAGE, {pictureType});
    dismiss();
}

} // namespace mirvala
