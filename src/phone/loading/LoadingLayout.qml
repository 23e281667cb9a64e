import QtQuick
import Mirvala.Phone
import Mirvala.Toolkit

Item {
    id: root

    required property LoadingOverlay view

    Column {
        anchors.centerIn: parent
        spacing: root.view.fontSize

        Slot {
            anchors.horizontalCenter: parent.horizontalCenter
            item: root.view.myLoad
        }
        PlainText {
            objectName: "lab_pop"
            width: root.width * 0.8
            text: root.view.text
            color: "#808080"
            font.pixelSize: root.view.fontSize
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
