import QtQuick
import Mirvala.Phone
import Mirvala.Toolkit

Rectangle {
    id: root

    required property RCVideoGroupMobile view
    readonly property real buttonSize: MobileAdapter.SwitchScreenBtnSize

    // Marks an edge at which a tap brings the next or the previous picture.
    component CycleHint: Picture {
        anchors.verticalCenter: parent.verticalCenter
        side: 70
        visible: root.view.windows.canCycle
        color: "white"
        opacity: 0.7
    }

    color: view.windows.isEmpty ? "#F2F2F2" : Theme.night
    clip: true

    Column {
        objectName: "noVideo"
        anchors.centerIn: parent
        visible: root.view.showsPlaceholder
        spacing: Theme.px(24)

        Picture {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "main/noVideo"
            side: Theme.px(140)
        }
        PlainText {
            objectName: "noVideoTip"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTrId("mobileBgTipNoVideo")
            color: "#ACACAC"
        }
    }

    // The pictures take no input, so it reaches the areas beneath them.
    GestureArea {
        anchors.fill: parent
        enabled: root.view.windows.canCycle
    }
    // On iOS the frame reaches above the display, under the status bar, and turned that part lies at the left: the
    // pictures take the part that is seen.
    Slot {
        anchors.fill: parent
        anchors.leftMargin: root.view.isLandscape ? Math.max(0, root.width - root.view.landscapeLength) : 0
        item: root.view.windows.big
    }
    CycleHint { name: "glyph:chevron_left" }
    CycleHint { name: "glyph:chevron_right"; anchors.right: parent.right }

    MouseArea {
        anchors { right: parent.right; rightMargin: 30; bottom: parent.bottom; bottomMargin: 20 }
        width: root.view.windows.overlay.implicitWidth
        height: root.view.windows.overlay.implicitHeight
        visible: width > 0
        Accessible.role: Accessible.Button
        Accessible.name: qsTrId("video.swap")
        onClicked: root.view.windows.swap()

        Rectangle {
            anchors { fill: parent; margins: -Theme.px(3) }
            radius: Theme.px(4)
            color: "white"
        }
        Slot {
            anchors.fill: parent
            item: root.view.windows.overlay
        }
    }

    SkinnedButton {
        objectName: "switchVideoScreen"
        anchors { left: parent.left; bottom: parent.bottom; bottomMargin: MobileAdapter.SwitchScreenBtnLeft + Theme.px(12) }
        anchors.leftMargin: root.view.switchButtonLeft
        width: root.buttonSize
        height: width
        visible: !root.view.windows.isEmpty || root.view.isLandscape
        skin: "mobile/MobileSwitchScreenButtonSkin"
        selected: root.view.isLandscape
        description: qsTrId("video.fullScreen")
        onClicked: root.view.switchVideoScreenButtonHandler()
    }
    Row {
        anchors { right: parent.right; top: parent.top; margins: Theme.px(8) }

        SkinnedButton {
            objectName: "switchCamera"
            width: root.buttonSize
            height: width
            visible: root.view.canSwitchCamera
            skin: "mobile/MobileCameraSwitchButtonSkin"
            description: qsTrId("video.switchCamera")
            onClicked: root.view.switchCamera()
        }
        SkinnedButton {
            objectName: "videoSettings"
            width: root.buttonSize
            height: width
            skin: "mobile/VideoSettingsButton"
            description: qsTrId("video.settings")
            onClicked: root.view.settingsView.open()
        }
    }

    Slot {
        anchors.fill: parent
        item: root.view.settingsView
    }
}
