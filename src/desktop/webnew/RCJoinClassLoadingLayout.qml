import QtQuick
import QtQuick.Layouts
import Mirvala.Desktop
import Mirvala.Toolkit

// A transparent 400 × 100 box holding one 345 × 65 group with the track 35 px down and the fill inside it.
Item {
    id: root

    required property RCJoinClassLoading view

    implicitWidth: 400
    implicitHeight: 100

    ColumnLayout {
        anchors { fill: parent; margins: 10 }
        spacing: 30

        Item {
            objectName: "loadingGroup"
            Layout.alignment: Qt.AlignCenter
            Layout.preferredWidth: 345
            Layout.preferredHeight: 65

            Rectangle {
                objectName: "loadingTrack"
                y: 35
                width: parent.width
                height: 9
                radius: 5
                color: "#0F9A9A"

                Picture {
                    objectName: "loadingFill"
                    width: root.view.fillWidth
                    height: parent.height
                    name: "webNew/loadingClass"
                    visible: width > 0
                }
            }
        }
    }
}
