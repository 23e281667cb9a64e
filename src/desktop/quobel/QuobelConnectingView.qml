import QtQuick
import Mirvala.Desktop
import Mirvala.Toolkit

// The Quobel connecting screen: the loading bar above the status line, in the middle of the edition's ground.
Item {
    id: root

    required property RCMainFrameWebNew frame

    objectName: "connectingView"

    Column {
        anchors.centerIn: parent
        spacing: 10

        Slot {
            objectName: "loadingSlot"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 400
            height: 100
            item: root.frame.loading
        }
        PlainText {
            objectName: "connectServerStatusHint"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.frame.statusText
            color: "white"
            font.pixelSize: 26
        }
    }
}
