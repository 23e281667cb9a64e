import QtQuick
import Mirvala.Phone
import Mirvala.Toolkit

SkinnedPanel {
    id: root

    required property RCSharingGroupMobile view

    skin: "mobile/SharingGroupMobileSkin"

    GestureArea {
        objectName: "content"
        anchors.fill: parent
        clip: true

        Placard {
            objectName: "noSharing"
            visible: !root.view.shownView
            anchors.verticalCenterOffset: MobileAdapter.ShareTitleHeight / 3
            picture: root.view.placeholderPicture
            text: qsTrId("mobileBgTipNoSharing")
            fontSize: MobileAdapter.FontSize40In320Dpi
        }
        Slot {
            anchors.fill: parent
            item: root.view.shownView
        }
    }
    Slot {
        anchors { right: parent.right; bottom: parent.bottom; margins: MobileAdapter.SwitchScreenBtnLeft }
        visible: root.view.showsMenu
        item: root.view.menuBar
    }
    SkinnedButton {
        objectName: "switchScreen"
        visible: root.view.hasScreenSwitch
        anchors { left: parent.left; bottom: parent.bottom }
        anchors { leftMargin: root.view.screenSwitchInset; bottomMargin: MobileAdapter.SwitchScreenBtnLeft }
        width: MobileAdapter.SwitchScreenBtnSize
        height: width
        skin: "mobile/MobileSwitchScreenButtonSkin"
        selected: root.view.isLandscape
        description: qsTrId("mobileSwitchScreen")
        onClicked: root.view.switchScreen()
    }
}
