import QtQuick
import Mirvala.Documents
import Mirvala.Toolkit

Rectangle {
    id: root

    required property PhotoCamera view

    color: "black"

    Item {
        id: viewfinder
        objectName: "viewfinder"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: shutter.top }

        Slot {
            readonly property bool sideways: root.view.turn % 180 !== 0

            anchors.centerIn: parent
            width: sideways ? viewfinder.height : viewfinder.width
            height: sideways ? viewfinder.width : viewfinder.height
            rotation: root.view.turn
            item: root.view.video
        }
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
