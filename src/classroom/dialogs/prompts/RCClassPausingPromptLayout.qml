import QtQuick
import Mirvala.Dialogs
import Mirvala.Toolkit

Rectangle {
    id: root

    required property RCClassPausingPrompt view

    color: Qt.rgba(0, 0, 0, 0.5)
    radius: 5

    PlainText {
        objectName: "pausePrompt"
        anchors.fill: parent
        text: qsTrId("MainFrameClassPausePrompt")
        color: "white"
        font.pixelSize: 16
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
}
