import QtQuick
import Mirvala.Phone
import Mirvala.Toolkit

Item {
    id: root

    required property QrCodeCamera view

    implicitWidth: view.windowWidth
    implicitHeight: view.windowHeight

    Item {
        objectName: "viewfinder"
        anchors.fill: parent
        visible: root.view.hasCamera

        Slot {
            anchors.fill: parent
            item: root.view.video
        }
        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border { width: 2; color: "white" }
        }
        Repeater {
            model: 4

            Item {
                required property int index

                anchors.fill: parent
                rotation: index * 90

                Rectangle { width: 30; height: 6; color: Theme.accent }
                Rectangle { width: 6; height: 30; color: Theme.accent }
            }
        }
    }
    Rectangle {
        objectName: "errorView"
        anchors { fill: parent; margins: 5 }
        visible: !root.view.hasCamera
        color: "transparent"
        border.color: Theme.muted

        Repeater {
            model: [45, -45]

            Rectangle {
                required property int modelData

                anchors.centerIn: parent
                width: parent.width * Math.SQRT2
                height: 1
                rotation: modelData
                antialiasing: true
                color: Theme.muted
            }
        }
        Rectangle {
            anchors { fill: message; margins: -12 }
            color: Theme.night
            border.color: Theme.muted
        }
        PlainText {
            id: message
            anchors.centerIn: parent
            text: qsTrId("scan.noCamera")
            color: "white"
            font.pixelSize: 20
        }
    }
}
