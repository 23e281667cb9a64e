import QtQuick
import Mirvala.Phone
import Mirvala.Toolkit

SkinnedPanel {
    id: root
    required property RCMenuBarMobile view

    skin: "mobile/MobileMenuBarBgSkin"
    visible: !view.folded
    implicitWidth: toggle.implicitWidth
    implicitHeight: MobileAdapter.PenButtonBottom + pen.implicitHeight

    SkinnedButton {
        id: pen
        objectName: "pen"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: MobileAdapter.PenButtonBottom }
        visible: root.view.open
        skin: "mobile/MobileMenuDrawSkin"
        description: qsTrId("drawPen")
        // It is the menu's only tool, so it is selected whenever it shows.
        selected: root.view.open
        onClicked: root.view.openPen()
    }
    SkinnedButton {
        objectName: "clean"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: MobileAdapter.CleanButtonBottom }
        visible: root.view.open
        skin: "mobile/MobileMenuCleanSkin"
        description: qsTrId("drawClearAll")
        onClicked: root.view.clear()
    }
    SkinnedButton {
        id: toggle
        objectName: "calloutMenu"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        skin: "mobile/MobileCalloutMenuButtonSkin"
        description: qsTrId("drawAnnotate")
        selected: root.view.open
        onClicked: root.view.toggleMenu()
    }
}
