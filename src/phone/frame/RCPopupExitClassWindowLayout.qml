import QtQuick
import QtQuick.Layouts
import Mirvala.Phone
import Mirvala.Toolkit

Rectangle {
    id: root

    required property RCPopupExitClassWindow view

    color: "#80000000"

    PopupCard {
        objectName: "quitArea"
        anchors.centerIn: parent
        width: Math.min(MobileAdapter.QuitWindowWidth, root.width - Theme.px(64))
        rotation: root.view.turned ? 90 : 0

        PlainText {
            objectName: "content"
            Layout.fillWidth: true
            Layout.minimumHeight: Theme.px(110)
            text: root.view.isHost ? qsTrId("mobileTipHosterExitNotice") : qsTrId("mobileTipExitNotice")
            font.pixelSize: Theme.px(30)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        ColumnLayout {
            objectName: "hosterExit"
            visible: root.view.isHost
            spacing: Theme.px(16)

            WideButton {
                objectName: "hosterend"
                skin: "mobile/EndClassButtonSkin"
                text: qsTrId("mobileEndClass")
                onClicked: root.view.endClass()
            }
            WideButton {
                objectName: "hosterquit"
                skin: "mobile/MobileNoticeRightButtonSkin"
                text: qsTrId("mobileLeaveOnly")
                onClicked: root.view.leave()
            }
            WideButton {
                objectName: "hosterDirect"
                visible: root.view.offersQuitting
                skin: "mobile/MobileNoticeLeftButtonSkin"
                text: qsTrId("mobileQuitDirectly")
                onClicked: root.view.quitDirectly()
            }
            WideButton {
                objectName: "hostercancel"
                skin: "mobile/MobileNoticeLeftButtonSkin"
                text: qsTrId("Cancel")
                onClicked: root.view.cancel()
            }
        }
        RowLayout {
            objectName: "studentExit"
            visible: !root.view.isHost
            spacing: Theme.px(16)

            WideButton {
                objectName: "cancel"
                skin: "mobile/MobileNoticeLeftButtonSkin"
                text: qsTrId("Cancel")
                onClicked: root.view.cancel()
            }
            WideButton {
                objectName: "quitDirect"
                visible: root.view.offersQuitting
                skin: "mobile/MobileNoticeLeftButtonSkin"
                text: qsTrId("mobileQuitDirectly")
                onClicked: root.view.quitDirectly()
            }
            WideButton {
                objectName: "quit"
                skin: "mobile/MobileNoticeRightButtonSkin"
                text: qsTrId("mobileLeave")
                onClicked: root.view.leave()
            }
        }
    }
}
