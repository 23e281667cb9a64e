import QtQuick
import Mirvala.SharingGroups
import Mirvala.Toolkit

Item {
    id: root

    required property RCToolBarBase view

    Rectangle {
        anchors.fill: parent
        color: root.view.fill
        border { color: root.view.border; width: root.view.border.a > 0 ? 1 : 0 }
    }
    SkinnedPanel { anchors.fill: parent; visible: root.view.skin !== ""; skin: root.view.skin }
    MouseArea {
        anchors.fill: parent
        onClicked: root.view.click()
        // A double click on the bar goes no further.
        onDoubleClicked: {}
    }
    Slot { anchors.fill: parent; item: root.view.content }
}
