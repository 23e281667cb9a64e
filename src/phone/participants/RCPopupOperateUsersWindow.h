// The sheet through which a phone user acts on one participant, or chooses where a new picture comes from.
#pragma once

#include "classroom/sharing/RCMainFrameEvent.h"
#include "phone/RCMobileEvent.h"
#include "phone/popups/Toaster.h"
#include "toolkit/View.h"

namespace mirvala {

class RCPopupApplyHostWindow;

/// Its frame places, shows and hides it. It only announces requests: USER_OPERATION, whose veto means that the request
/// could not go out, NEW_PICTURE_PAGE and HIDE_USER_CONTROL.
class RCPopupOperateUsersWindow : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(Area area MEMBER m_area NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(bool cameraSelected MEMBER m_cameraSelected NOTIFY changed)
    Q_PROPERTY(bool micSelected MEMBER m_micSelected NOTIFY changed)
    Q_PROPERTY(bool presenterSelected MEMBER m_presenterSelected NOTIFY changed)

public:
    enum Area { OwnDevices, HostControls, HostApply, PrivateChatWith, PictureSources };
    Q_ENUM(Area)

    /// Offers what fits the viewer and the participant, until the next call.
    void showFor(const UserControlRequest& request);
    /// Says whether it was open.
    bool closeApplyHostWindow();
    /// After a change of role: the host's controls, on others and on his own devices, and the picture choice go once
    /// the viewer no longer holds the role that they belong to, as what they offer is no longer his to do; the
    /// offer to apply for the host's role, and the application itself, go once he holds it.
    void followRole();
    /// The sheet on another participant goes when he leaves, as there is nobody left to act on.
    void participantLeft(int nodeId);

    QString name() const { return m_data.participant.name; }
    Q_INVOKABLE void toggleCamera();
    Q_INVOKABLE void toggleMic();
    Q_INVOKABLE void togglePresenter();
    Q_INVOKABLE void remove();
    Q_INVOKABLE void startPrivateChat();
    Q_INVOKABLE void applyForHost();
    /// "SELECTIMAGE" or "SELECTCAMERA".
    Q_INVOKABLE void choosePicture(const QString& pictureType);
    Q_INVOKABLE void dismiss() { send(RCMobileEvent::HIDE_USER_CONTROL); }

signals:
    void changed();

protected:
    QString layoutFile() const override { return "Phone/RCPopupOperateUsersWindowLayout.qml"; }

private:
    int participantNode() const;
    /// Whether a device may be switched; explains a refusal where there is anything to explain.
    bool maySwitch(bool opens, int openedUsers, int maxChannels);
    UserOperation deviceOperation(Topic<int> command) const;
    void request(const UserOperation& operation, const QString& confirmation);

    UserControlRequest m_data;
    Area m_area = HostApply;
    bool m_cameraSelected = false;
    bool m_micSelected = false;
    bool m_presenterSelected = false;
    QPointer<RCPopupApplyHostWindow> m_applyHostWindow;
    Toaster m_toaster{this};
};

} // namespace mirvala
