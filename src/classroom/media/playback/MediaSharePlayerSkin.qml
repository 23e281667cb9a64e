import QtQuick
import Mirvala.Media
import Mirvala.Toolkit

// The video player with all its controls. The control that holds the keyboard focus is drawn above its neighbours.
PlayerChrome {
    id: root

    scrubbable: view.steerable
    leadingControls: SkinnedButton {
        objectName: "playPauseButton"
        z: activeFocus ? 1 : 0
        skin: "media/PlayPause"
        enabled: root.view.steerable
        selected: root.view.playing
        description: selected ? qsTrId("mediaPause") : qsTrId("mediaPlay")
        onClicked: root.view.togglePlay()
    }
    trailingControls: [
        SkinnedButton {
            objectName: "muteButton"
            skin: "media/Mute"
            selected: root.view.muted
            description: qsTrId("mediaMute")
            onClicked: root.view.toggleMute()
        },
        ValueSlider {
            objectName: "volumeBar"
            z: activeFocus ? 1 : 0
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.px(140)
            handleSize: Theme.px(20)
            trackColor: "#4DFFFFFF"
            value: root.view.volume
            Accessible.name: qsTrId("mediaVolume")
            onMoved: root.view.moveVolume(value)
        },
        SkinnedButton {
            objectName: "fullScreenButton"
            z: activeFocus ? 1 : 0
            skin: "media/FullScreen"
            selected: root.fullScreen
            description: qsTrId("mediaFullScreen")
            onClicked: root.view.setFullScreen(!root.fullScreen)
        }
    ]
}
