import QtQuick
import QtQuick.Layouts
import Mirvala.Toolkit
import Mirvala.Video

PopupFrame {
    id: root

    required property RCPlugInDownLoadWindow view

    popup: view
    closable: false
    spacing: 16
    implicitWidth: 300
    implicitHeight: 175

    PlainText {
        Layout.fillWidth: true
        Layout.maximumHeight: 50
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        text: qsTrId("plugInDownLoadPrompt")
        color: "#969696"
        font.pixelSize: 14
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
    Row {
        Layout.alignment: Qt.AlignHCenter
        spacing: 20

        SkinnedButton {
            objectName: "confirmButton"
            width: 86
            height: 32
            skin: "toolkit/DialogDefaultButton"
            text: qsTrId("MediaSettingConform")
            onClicked: root.view.confirm()
        }
        SkinnedButton {
            objectName: "cancelButton"
            width: 86
            height: 32
            skin: "toolkit/DialogButton"
            text: qsTrId("QuizCancel")
            onClicked: root.view.cancel()
        }
    }
}
