import QtQuick
import Mirvala.Devices
import Mirvala.Toolkit

Item {
    id: root

    required property RCMediaSpeakerSetting view
    readonly property color labelColor: view.guide ? view.guideFontColor : "#333333"
    readonly property list<string> helpKeys: ["MediaSettingSpeakerBoxHelp1", "MediaSettingSpeakerBoxHelp2",
                                              "MediaSettingSpeakerBoxHelp3"]

    component Label: PlainText {
        font.pixelSize: 12
        font.family: "微软雅黑,Arial"
        color: root.labelColor
    }
    component DeviceRow: Row {
        spacing: 10

        Label { text: qsTrId("MediaSettingDeviceSelectLabel") }
        Label {
            objectName: "speakerHelp"
            text: qsTrId("MediaSettingSpeakerBoxDeviceSelectHelp")
            font.underline: true
            color: root.view.guide ? "#C0DFF5" : "#2994DE"
            Accessible.role: Accessible.Link

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.view.onDeviceSelectHelpClick()
            }
        }
    }
    component VolumeRow: Row {
        spacing: 10

        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("MediaSettingDeviceVolumeLabel")
        }
        DeviceSlider {
            objectName: "volumeSlider"
            anchors.verticalCenter: parent.verticalCenter
            value: root.view.volume
            fillColor: root.view.litColor
            Accessible.name: qsTrId("MediaSettingDeviceVolumeLabel")
            onMoved: root.view.onVolumeSlideChange(Math.round(value))
            onReleased: root.view.onVolumeSlideReleased()
        }
        Label {
            objectName: "volumeValue"
            anchors.verticalCenter: parent.verticalCenter
            text: root.view.volume + "%"
            color: root.view.guide ? root.labelColor : "#666666"
        }
    }

    Loader {
        anchors.fill: parent
        sourceComponent: root.view.guide ? guideMode : tabMode
    }

    Component {
        id: tabMode

        Column {
            topPadding: 24
            leftPadding: 20
            spacing: 24

            RCMediaSettingTitleBox {
                height: 150
                title: qsTrId("MediaSettingSpeakerBoxDeviceTitle")

                Column {
                    spacing: 12
                    DeviceRow {}
                    VolumeRow {}
                    Label { text: qsTrId("MediaSettingSpeakerPlaySoudHint") }
                    Row {
                        spacing: 16

                        SkinnedButton {
                            objectName: "playSound"
                            width: 116
                            height: 26
                            skin: "live/MediaSettingPlaySoundButtonSkin"
                            text: qsTrId("MediaSettingSpeakerPlaySoudButton")
                            font.pixelSize: 12
                            onClicked: root.view.onPlaySoundButtonClick()

                            HoverHandler { cursorShape: Qt.PointingHandCursor }
                        }
                        DeviceMeter {
                            anchors.verticalCenter: parent.verticalCenter
                            page: root.view
                        }
                    }
                }
            }
            RCMediaSettingTitleBox {
                objectName: "hintBox"
                visible: root.view.hintVisible
                height: 120
                title: qsTrId("MediaSettingSpeakerBoxHelpTitle")
                titleWordWidth: 230
                titleColor: "#E2A645"

                HelpGroup {
                    width: parent.width
                    page: root.view
                    keys: root.helpKeys
                }
            }
        }
    }

    Component {
        id: guideMode

        Row {
            spacing: 20

            Column {
                width: 270
                anchors.verticalCenter: parent.verticalCenter
                spacing: 18

                DeviceRow {}
                VolumeRow {}
                Label { text: qsTrId("MainFrameSettingGuideTestMusicPlaying") }
                DeviceMeter { page: root.view }
            }
            GuidePanel {
                height: parent.height
                anchors.verticalCenter: parent.verticalCenter
                page: root.view
                helpTitle: "MediaSettingSpeakerBoxHelpTitle"
                helpKeys: root.helpKeys
            }
        }
    }
}
