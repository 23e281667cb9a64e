import QtQuick
import Mirvala.Toolkit

// A rule between rows or columns: `weight` units thick, and never thinner than one of the window's pixels. On a screen
// scaled down to its window a thinner rule lies inside a row of pixels that it covers only in part: it draws nothing
// there at most positions, and Qt's software renderer still takes that row for covered and leaves in it whatever the
// window showed before, such as a picture that has since gone.
Rectangle {
    property real weight: 1
    property bool vertical: false
    readonly property real thickness: Math.max(weight, 1 / (Window.window?.screenScale ?? 1))

    implicitWidth: vertical ? thickness : 0
    implicitHeight: vertical ? 0 : thickness
    color: Theme.line
}
