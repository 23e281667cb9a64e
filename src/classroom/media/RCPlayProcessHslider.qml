import QtQuick
import Mirvala.Toolkit

// A slider over whole seconds, which shows a tip above its thumb while it is held.
ValueSlider {
    id: control

    property alias dataTip: tip.text

    handleSize: 12
    stepSize: 1
    snapMode: ValueSlider.SnapAlways
    Accessible.name: qsTrId("mediaPosition")

    HoverHandler { cursorShape: Qt.PointingHandCursor }
    Rectangle {
        x: control.handle.x + (control.handle.width - width) / 2
        y: -height
        width: tip.implicitWidth + 12
        height: 20
        radius: 4
        visible: control.pressed
        color: Theme.night

        PlainText {
            id: tip
            anchors.centerIn: parent
            color: "white"
            font.pixelSize: 12
        }
    }
}
