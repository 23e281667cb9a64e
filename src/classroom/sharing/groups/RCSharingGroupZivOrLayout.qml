import QtQuick
import QtQuick.Controls
import Mirvala.Drawing
import Mirvala.SharingGroups
import Mirvala.Toolkit

SkinnedPanel {
    id: root

    required property RCSharingGroupZivOr view
    // A variant puts more between the title bar and the content.
    default property alias strips: strips.data

    skin: view.backgroundSkin

    Column {
        id: column
        anchors { fill: parent; leftMargin: root.view.sideMargin; rightMargin: root.view.sideMargin }

        Slot {
            id: titleSlot
            width: column.width
            height: root.view.titleBarTakesRoom ? root.view.titleBarHeight : 0
            visible: root.view.titleBarShown
            item: root.view.titleBar
        }
        Column { id: strips; width: column.width }
        Item {
            id: content
            objectName: "content"
            width: column.width
            // Not "column.height - y": a column leaves an item of no height where it was, so content that the empty
            // state had squeezed to nothing would never come back.
            height: column.height - (titleSlot.visible ? titleSlot.height : 0) - strips.height
            clip: true

            Slot { anchors.fill: parent; item: root.view.shownView }
            // Under the open list as well: the wheel over a list too short to scroll must not reach the page
            // beneath, whose scrolling the whole class would follow.
            MouseArea {
                objectName: "listShade"
                anchors.fill: parent
                visible: root.view.listOpen
                onClicked: root.view.onClickHandler()
                onWheel: wheel => wheel.accepted = true
            }
            Shadow {
                width: listScroller.width
                height: listScroller.height
                visible: root.view.listOpen
                radius: 2
            }
            // A long list scrolls within the content rather than running past the window's edge.
            Flickable {
                id: listScroller
                objectName: "listScroller"
                width: Math.min(content.width, 260)
                height: Math.min(root.view.listHeight, content.height)
                contentWidth: width
                contentHeight: root.view.listHeight
                clip: true
                interactive: contentHeight > height
                boundsBehavior: Flickable.StopAtBounds
                visible: root.view.listOpen
                onVisibleChanged: contentY = 0
                ScrollBar.vertical: ScrollBar { policy: listScroller.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }

                Slot {
                    id: list
                    width: listScroller.width
                    height: root.view.listHeight
                    item: root.view.listOpen ? root.view.calloutList : null
                }
            }
            // A tap on the title bar closes the list by itself, with its toggle's tap too. The pointer that opened the
            // list over its toggle may go on into the list, or away from the bar without ever coming to the list.
            LeaveWatcher {
                anchors.fill: listScroller
                visible: root.view.listOpen
                closer: titleSlot
                opener: titleSlot
                onPointerLeft: root.view.onClickHandler()
            }
        }
    }
}
