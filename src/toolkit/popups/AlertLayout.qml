import QtQuick
import QtQuick.Layouts
import Mirvala.Toolkit

PopupFrame {
    id: root

    required property Alert view

    popup: view

    PlainText {
        objectName: "message"
        Layout.preferredWidth: 250
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        text: root.view.message
        font.pixelSize: 14
        wrapMode: Text.Wrap
        maximumLineCount: 12
        horizontalAlignment: Text.AlignHCenter
    }
    Row {
        Layout.alignment: Qt.AlignHCenter
        spacing: 16

        SkinnedButton {
            objectName: "cancel"
            visible: root.view.asks
            skin: "toolkit/DialogButton"
            text: qsTrId("Cancel")
            onClicked: root.view.answer(false)
        }
        SkinnedButton {
            objectName: "ok"
            skin: root.view.isMobile ? "toolkit/DialogAccentButton" : "toolkit/DialogDefaultButton"
            text: qsTrId("OK")
            onClicked: root.view.answer(true)
        }
    }
}
