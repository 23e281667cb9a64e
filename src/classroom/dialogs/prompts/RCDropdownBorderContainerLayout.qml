import QtQuick
import Mirvala.Dialogs
import Mirvala.Toolkit

// Three buttons, one under the other, on the drop-down's plate.
SkinnedPanel {
    id: root

    required property RCDropdownBorderContainer view

    skin: "shared/ClassControlBgSkin"

    // It stays open while the host goes on working: a click on its plate or on a button that is off goes nowhere.
    InputBarrier { anchors.fill: parent }
    Column {
        anchors { fill: parent; topMargin: 8; leftMargin: 3 }

        SkinnedButton {
            objectName: "startClassButton"
            width: 98
            height: 34
            skin: root.view.startSkin
            enabled: root.view.startEnabled
            text: qsTrId("MainFrameStartClass")
            font.pixelSize: 14
            onClicked: root.view.startClass()

            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
        SkinnedButton {
            objectName: "paussClassButton"
            width: 98
            height: 34
            skin: root.view.pauseSkin
            enabled: root.view.othersEnabled
            text: root.view.isPausing ? qsTrId("MainFrameContinueClass") : qsTrId("MainFramePauseClass")
            font.pixelSize: 14
            onClicked: root.view.pauseClass()

            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
        SkinnedButton {
            objectName: "closeClassButton"
            width: 98
            height: 34
            skin: "shared/ClassCloseButtonSkin"
            enabled: root.view.othersEnabled
            text: qsTrId("MainFrameCloseClass")
            font.pixelSize: 14
            onClicked: root.view.closeClass()

            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}
