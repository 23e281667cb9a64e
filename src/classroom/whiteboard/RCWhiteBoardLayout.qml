import QtQuick
import Mirvala.Toolkit
import Mirvala.Whiteboard

Rectangle {
    id: root
    required property RCWhiteBoard view

    color: "white"
    Accessible.role: Accessible.Canvas
    Accessible.name: qsTrId("Whiteboard")

    Slot { anchors.fill: parent; item: root.view.drawingArea }
}
