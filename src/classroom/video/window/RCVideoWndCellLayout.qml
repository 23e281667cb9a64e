import QtQuick
import Mirvala.Toolkit
import Mirvala.Video

SkinnedPanel {
    id: root

    required property RCVideoWndCellBase view

    skin: view.skin

    Item {
        x: root.view.pictureArea.x
        y: root.view.pictureArea.y
        width: root.view.pictureArea.width
        height: root.view.pictureArea.height

        Slot {
            anchors.fill: parent
            item: root.view.videoPlayer
        }
        Slot {
            width: parent.width
            height: item.implicitHeight
            item: root.view.topInfoBar
        }
        Slot {
            anchors.bottom: parent.bottom
            width: parent.width
            height: item.implicitHeight
            item: root.view.bottomInfoBar
        }
    }
}
