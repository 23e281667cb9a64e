import QtQuick
import QtQuick.Layouts
import Mirvala.Media
import Mirvala.Toolkit

Item {
    id: root

    required property RCVideoDisplayer view
    readonly property QtObject client: view.client

    Slot {
        anchors { fill: parent; bottomMargin: root.view.barHeight }
        item: root.view.videoDisplay
    }
    Loader {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 24
        active: root.client?.controlsShown ?? false

        sourceComponent: RowLayout {
            objectName: "controlGroup"
            spacing: 2

            SkinnedButton {
                objectName: "playButton"
                skin: "shared/MediaSharingVideoPlayButtonSkin"
                selected: root.client.playing
                description: selected ? qsTrId("mediaPause") : qsTrId("mediaPlay")
                onClicked: root.client.togglePlay()

                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
            RCPlayProcessHslider {
                objectName: "playProcess"
                Layout.fillWidth: true
                Layout.minimumWidth: 120
                Layout.rightMargin: 6
                trackColor: "#4DFFFFFF"
                to: root.client.duration
                value: root.client.position
                dataTip: root.client.formatTime(value)
                onMoved: root.client.moveSlider(value)
            }
            PlainText {
                objectName: "timeLabel"
                text: root.client.timeLabel
                color: "white"
                font.pixelSize: 12
            }
        }
    }
}
