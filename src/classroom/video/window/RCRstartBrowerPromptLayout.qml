import QtQuick
import QtQuick.Layouts
import Mirvala.Toolkit
import Mirvala.Video

PopupFrame {
    required property RCRstartBrowerPrompt view

    popup: view
    implicitWidth: 280
    implicitHeight: 135

    PlainText {
        Layout.alignment: Qt.AlignCenter
        Layout.preferredWidth: 260
        Layout.preferredHeight: 45
        text: qsTrId("restartBrower")
        color: "#666666"
        font.pixelSize: 14
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
}
