import QtQuick
import Mirvala.Phone
import Mirvala.Toolkit

SkinnedPanel {
    id: root

    required property MainFrameView view

    skin: "mobile/MobileMainFrameBgSkin"

    Slot {
        objectName: "mainframeVGroup"
        anchors.fill: parent
        item: root.view.frame
    }
    Placard {
        objectName: "placard"
        visible: text
        picture: "main/noNetwork"
        text: root.view.placard
    }
}
