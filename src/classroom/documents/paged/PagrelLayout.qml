import QtQuick
import Mirvala.Documents
import Mirvala.Toolkit

Item {
    id: root

    required property Pagrel view

    Slot {
        anchors.fill: parent
        item: root.view.pages
    }
    MouseArea {
        id: track
        objectName: "scrollBar"
        anchors { top: parent.top; bottom: parent.bottom; right: parent.right; topMargin: 4; bottomMargin: 4 }
        width: 14
        visible: root.view.visibleShare.height < 0.99
        Accessible.role: Accessible.ScrollBar
        Accessible.name: qsTrId("docScrollBar")
        onPositionChanged: mouse => root.view.scrollToShare(mouse.y / height - root.view.visibleShare.height / 2)

        Rectangle {
            x: 5
            y: root.view.visibleShare.y * (track.height - 24)
            width: 6
            height: root.view.visibleShare.height * (track.height - 24) + 24
            radius: 3
            color: Theme.night
            opacity: track.pressed ? 0.6 : 0.3
        }
    }
}
