import QtQuick
import Mirvala.Documents
import Mirvala.Toolkit

Rectangle {
    id: root

    required property PhotoCamera view

    color: "black"

    Slot {
        objectName: "viewfinder"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: shutter.top }
        item: root.view.video
    }
    SkinnedButton {
        id: shutter
        objectName: "shutter"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.px(80) }
        skin: "documents/ShutterButtonSkin"
        description: qsTrId("docTakePhoto")
        onClicked: root.view.shoot()
    }
    SkinnedButton {
        objectName: "cancel"
        anchors { left: parent.left; leftMargin: Theme.px(40); verticalCenter: shutter.verticalCenter }
        skin: "documents/ViewfinderButtonSkin"
        text: qsTrId("Cancel")
        onClicked: root.view.close()
    }
}
