import QtQuick
import Mirvala.Toolkit
import Mirvala.Screen

SkinnedPanel {
    id: root
    required property RCScreenSharing view

    skin: "shared/ScreenShareBgSkin"

    component HandButton: SkinnedButton {
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    Slot {
        anchors.fill: parent
        visible: root.view.showsViewer
        item: root.view.screenViewer
    }

    Slot {
        anchors.fill: parent
        visible: root.view.showsVideo
        item: root.view.videoDisplay
    }

    HandButton {
        objectName: "fullScreenButton"
        anchors { top: parent.top; right: parent.right; margins: 10 }
        visible: root.view.onDesktop && root.view.showsVideo
        skin: "shared/RCFullScreenButtonSkin"
        description: qsTrId("MainFrameFullScreen")
        onClicked: root.view.showFullScreen()

        Tip { visible: parent.hovered; text: parent.description }
    }

    Column {
        id: buttons
        anchors.centerIn: parent
        spacing: 16
        visible: root.view.onDesktop && root.view.showsButtons

        HandButton {
            objectName: "sharingButton"
            visible: !root.view.sharingFast
            skin: "shared/ScreenShareButtonSkin"
            selected: root.view.sharingNormally
            text: selected ? qsTrId("ScreenShareStop") : qsTrId("ScreenShareStart")
            // Stop stands where start was: a double click starts once.
            mergesQuickClicks: true
            onClicked: root.view.toggleSharing()
        }

        HandButton {
            objectName: "fastSharingButton"
            visible: root.view.offersFastSharing && !root.view.sharingNormally
            skin: "shared/ScreenFastShareButtonSkin"
            selected: root.view.sharingFast
            text: selected ? qsTrId("ScreenShareStop") : qsTrId("ScreenShareStartFast")
            mergesQuickClicks: true
            onClicked: root.view.toggleFastSharing()
        }
    }

    PlainText {
        objectName: "sharingNotice"
        anchors { top: buttons.bottom; topMargin: 16; horizontalCenter: parent.horizontalCenter }
        width: Math.min(parent.width - 40, 360)
        font.pixelSize: 15
        visible: buttons.visible && root.view.sharingNotice !== ""
        text: root.view.sharingNotice === "" ? "" : qsTrId(root.view.sharingNotice)
        color: root.view.sharingNotice === "ScreenShareConnecting" ? Theme.muted : Theme.danger
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
}
