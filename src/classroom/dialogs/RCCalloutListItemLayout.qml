import QtQuick
import Mirvala.Dialogs
import Mirvala.Toolkit

Item {
    id: root

    required property RCCalloutListItem view

    implicitHeight: 36

    SkinnedButton {
        objectName: "textButton"
        anchors.fill: parent
        skin: "shared/RCCalloutListItemBgSkin"
        text: root.view.titleText
        font.pixelSize: Math.max(14, root.height / 3)
        selected: root.view.selected
        onClicked: root.view.choose()
    }
    SkinnedButton {
        objectName: "closeButton"
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        height: root.height * 2 / 3
        skin: "shared/CalloutListItemSelectedCloseButtonSkin"
        description: qsTrId("DocSharingDelete")
        onClicked: root.view.closeThisItem()

        Tip { visible: parent.hovered; text: parent.description }

        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
}
