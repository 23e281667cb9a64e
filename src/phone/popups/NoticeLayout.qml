import QtQuick
import QtQuick.Layouts
import Mirvala.Phone
import Mirvala.Toolkit

Rectangle {
    id: root

    required property NoticePopup view

    color: "#80000000"

    PopupCard {
        objectName: "noticeArea"
        anchors.centerIn: parent
        width: Math.min(MobileAdapter.QuitWindowWidth, root.width - Theme.px(64))
        rotation: root.view.turned ? 90 : 0

        PlainText {
            objectName: "content"
            Layout.fillWidth: true
            Layout.minimumHeight: Theme.px(110)
            text: root.view.noticeText
            font.pixelSize: Theme.px(30)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        WideButton {
            objectName: "cancel"
            visible: !root.view.showTwoBtns
            skin: "mobile/MobileNoticeRightButtonSkin"
            text: qsTrId("OK")
            onClicked: root.view.answer(false)
        }
        RowLayout {
            objectName: "twoBtnGroup"
            visible: root.view.showTwoBtns
            spacing: Theme.px(24)

            WideButton {
                objectName: "cancelBtn"
                skin: "mobile/MobileNoticeLeftButtonSkin"
                text: qsTrId("Cancel")
                onClicked: root.view.answer(false)
            }
            WideButton {
                objectName: "okBtn"
                skin: "mobile/MobileNoticeRightButtonSkin"
                text: qsTrId("OK")
                onClicked: root.view.answer(true)
            }
        }
    }
}
