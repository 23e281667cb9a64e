import QtQuick
import QtQuick.Controls
import Mirvala.Toolkit
import Mirvala.Screen

Item {
    id: root
    required property ScreenViewer view

    Slot {
        anchors.fill: parent
        item: root.view.imageArea
    }

    ScrollBar {
        objectName: "scrollAcross"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        orientation: Qt.Horizontal
        policy: ScrollBar.AlwaysOn
        visible: size < 1
        size: root.view.shownPart.width
        position: root.view.shownPart.x
        onPositionChanged: if (pressed) root.view.scrollToFraction(position, root.view.shownPart.y)
        Accessible.name: qsTrId("ScreenSharing")
    }

    ScrollBar {
        objectName: "scrollDown"
        anchors { top: parent.top; right: parent.right; bottom: parent.bottom }
        orientation: Qt.Vertical
        policy: ScrollBar.AlwaysOn
        visible: size < 1
        size: root.view.shownPart.height
        position: root.view.shownPart.y
        onPositionChanged: if (pressed) root.view.scrollToFraction(root.view.shownPart.x, position)
        Accessible.name: qsTrId("ScreenSharing")
    }
}
