import QtQuick
import Mirvala.Phone
import Mirvala.Toolkit

SkinnedPanel {
    id: root

    required property RCMainFrameMobile view
    readonly property bool turned: !view.showsSharing || !view.showsTabs

    skin: view.isInClass ? "mobile/MobileApplicationBgSkin" : "mobile/MobileApplicationLoadingBgSkin"

    PlainText {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 90
        visible: !root.view.isInClass
        text: root.view.welcome
        font.pixelSize: 30
    }
    Item {
        objectName: "workspace"
        visible: root.view.isInClass
        anchors.centerIn: parent
        width: root.turned ? root.height : root.width
        height: root.turned ? root.width : root.height
        rotation: root.turned ? 90 : 0

        Slot {
            visible: root.view.showsSharing
            width: parent.width
            height: root.turned ? parent.height : parent.height - tabs.height
            item: root.view.sharingArea
        }
        Slot {
            id: tabs
            visible: root.view.showsTabs
            anchors.bottom: parent.bottom
            width: parent.width
            height: root.turned ? parent.height : MobileAdapter.ShareTabTitleHeight + width * 240 / 320
            item: root.view.tabArea
        }
        Slot {
            anchors { fill: parent; topMargin: titleBar.height }
            item: root.view.sharingList
        }
        Slot {
            id: titleBar
            width: parent.width
            item: root.view.titleBar
        }
        Slot {
            anchors.fill: parent
            item: root.view.userPanel
        }
    }
}
