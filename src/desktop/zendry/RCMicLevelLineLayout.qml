import QtQuick
import QtQuick.Layouts
import Mirvala.Desktop
import Mirvala.Toolkit

// Ten bars over the microphone's icon, 100 px high, across the whole tool column.
Item {
    id: root

    required property RCMicLevelLine view

    implicitWidth: 68
    implicitHeight: 100

    ColumnLayout {
        anchors { fill: parent; bottomMargin: 12 }
        spacing: 11

        Item { Layout.fillHeight: true }
        Column {
            objectName: "micLevelGroup"
            Layout.alignment: Qt.AlignHCenter
            spacing: 2

            Repeater {
                model: 10

                Rectangle {
                    required property int index

                    objectName: "micLevel" + (index + 1)
                    width: 20
                    height: 3
                    color: root.view.lit[index] ? root.view.levelFillColor : root.view.levelBackgroundColor
                }
            }
        }
        Picture {
            objectName: "micLogo"
            Layout.alignment: Qt.AlignHCenter
            side: 22
            name: root.view.micLogo
            Accessible.name: qsTrId("ZendryMicLevel")
        }
    }
}
