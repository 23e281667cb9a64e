import QtQuick
import QtQuick.Templates as T
import Mirvala.Toolkit

// A horizontal slider. Bind `value` and act on `moved`, which only the user raises.
T.Slider {
    id: control

    property real handleSize: Theme.px(32)
    property color fillColor: Theme.accent
    property color trackColor: Theme.line

    implicitWidth: Theme.px(240)
    implicitHeight: handleSize * 1.8
    opacity: enabled ? 1 : 0.5
    focusPolicy: Qt.TabFocus

    background: Rectangle {
        x: control.leftPadding
        y: (control.height - height) / 2
        width: control.availableWidth
        height: control.handleSize / 5
        radius: height / 2
        color: control.trackColor

        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            radius: parent.radius
            color: control.fillColor
        }
    }
    handle: Rectangle {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: (control.height - height) / 2
        width: control.handleSize
        height: width
        radius: width / 2
        color: control.pressed ? Qt.darker(control.fillColor, 1.2) : control.fillColor
    }
}
