import QtQuick
import Mirvala.Frame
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
            // As wide as its text, so that a left-aligned line still sits under the spinner.
            width: Math.min(implicitWidth, root.width * 0.8)
            text: root.view.text
            color: root.view.textColor
            font.pixelSize: root.view.fontSize
            horizontalAlignment: root.view.leftAligned ? Text.AlignLeft : Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
