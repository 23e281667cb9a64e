import QtQuick
import QtQuick.Layouts
import Mirvala.Phone
import Mirvala.Toolkit

Rectangle {
    id: root

    required property RCPopupOperateUsersWindow view
    readonly property bool controlsOther: view.area === RCPopupOperateUsersWindow.HostControls
    readonly property bool choosesPicture: view.area === RCPopupOperateUsersWindow.PictureSources

    component Tile: SkinnedButton {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.preferredHeight: MobileAdapter.OperationUserAreaHeight / 2
        font.pixelSize: MobileAdapter.FontSize26In320Dpi
    }

    color: "#80000000"

    InputBarrier {
        objectName: "maskGroup"
        anchors.fill: parent
        onClicked: root.view.dismiss()
        Accessible.role: Accessible.Button
        Accessible.name: qsTrId("Cancel")
    }
    PopupCard {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; margins: MobileAdapter.OperationUserAreaGap }
        width: Math.min(root.width, root.height) - 2 * MobileAdapter.OperationUserAreaGap

        PlainText {
            objectName: "title"
            Layout.fillWidth: true
            text: root.choosesPicture ? qsTrId("mobileAddPicture") : root.view.name
            font.pixelSize: MobileAdapter.FontSize34In320Dpi
            horizontalAlignment: Text.AlignHCenter
        }
        GridLayout {
            objectName: "hosterControlArea"
            visible: root.controlsOther || root.view.area === RCPopupOperateUsersWindow.OwnDevices
            columns: 2
            rowSpacing: 0
            columnSpacing: 0

            Tile {
                objectName: "controlVedio"
                skin: "mobile/MobileOperateUserVedioSkin"
                text: selected ? qsTrId("mobileCloseVedio") : qsTrId("mobileOpenVedio")
                selected: root.view.cameraSelected
                onClicked: root.view.toggleCamera()
            }
            Tile {
                objectName: "controlVoice"
                skin: "mobile/MobileOperateUserVoiceSkin"
                text: selected ? qsTrId("mobileCloseVoice") : qsTrId("mobileOpenVoice")
                selected: root.view.micSelected
                onClicked: root.view.toggleMic()
            }
            Tile {
                objectName: "setPresenter"
                visible: root.controlsOther
                skin: "mobile/MobileOperateUserPresenterSkin"
                text: selected ? qsTrId("DisablePresenter") : qsTrId("AuthPresenter")
                selected: root.view.presenterSelected
                onClicked: root.view.togglePresenter()
            }
            Tile {
                objectName: "remove"
                visible: root.controlsOther
                skin: "mobile/MobileOperateUserRemoveSkin"
                text: qsTrId("mobileRemoveUser")
                onClicked: root.view.remove()
            }
        }
        WideButton {
            objectName: "hostApply"
            visible: root.view.area === RCPopupOperateUsersWindow.HostApply
            skin: "mobile/MobileApplyHosterSkin"
            text: qsTrId("mobileApplyHost")
            onClicked: root.view.applyForHost()
        }
        Tile {
            objectName: "privateChat"
            visible: root.view.area === RCPopupOperateUsersWindow.PrivateChatWith
            skin: "mobile/MobileOperateUserPrivateChatSkin"
            text: qsTrId("mobilePrivateChat")
            onClicked: root.view.startPrivateChat()
        }
        ColumnLayout {
            objectName: "operatePic"
            visible: root.choosesPicture
            spacing: MobileAdapter.OperationUserAreaGap

            WideButton {
                objectName: "selectImgBtn"
                skin: "mobile/UploadPicButtonSkin"
                text: qsTrId("mobileChoosePicture")
                onClicked: root.view.choosePicture("SELECTIMAGE")
            }
            WideButton {
                objectName: "selectCamBtn"
                skin: "mobile/UploadPicButtonSkin"
                text: qsTrId("mobileTakePicture")
                onClicked: root.view.choosePicture("SELECTCAMERA")
            }
        }
        WideButton {
            objectName: "cancelBtn"
            skin: "mobile/MobileNoticeLeftButtonSkin"
            text: qsTrId("Cancel")
            onClicked: root.view.dismiss()
        }
    }
}
