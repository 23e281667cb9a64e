import QtQuick
import Mirvala.Devices
import Mirvala.Toolkit

Item {
    id: root

    required property RCMediaMicSetting view
    readonly property color labelColor: view.guide ? view.guideFontColor : "#333333"
    readonly property list<string> helpKeys: ["MediaSettingMicBoxHelp1", "MediaSettingMicBoxHelp2",
                                              "MediaSettingMicBoxHelp3"]

    component Label: PlainText {
        font.pixelSize: 12
        font.family: "微软雅黑,Arial"
        color: root.labelColor
    }
    component Controls: Column {
        spacing: 12

        Row {
            spacing: 10

            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("MediaSettingDeviceSelectLabel")
            }
            UserDropDownList {
                objectName: "micList"
                model: root.view.micNames
                currentIndex: root.view.selectedIndex
                Accessible.name: qsTrId("MediaSettingMicButton")
                onOpened: root.view.micListClickHandler()
                onChosen: index => root.view.micListChangeHandler(index)
            }
        }
        Row {
            spacing: 10

            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("MediaSettingDeviceVolumeLabel")
            }
            DeviceSlider {
                objectName: "gainSlider"
                anchors.verticalCenter: parent.verticalCenter
                value: root.view.gain
                fillColor: root.view.litColor
                Accessible.name: qsTrId("MediaSettingDeviceVolumeLabel")
                onMoved: root.view.micGainHSliderChangeHandler(Math.round(value))
                onReleased: root.view.micGainHSliderReleased()
            }
            Label {
                objectName: "gainValue"
                anchors.verticalCenter: parent.verticalCenter
                text: root.view.gain + "%"
                color: root.view.guide ? root.labelColor : "#666666"
            }
        }
        Label {
            width: 290
            text: qsTrId("MediaSettingMicBoxSpeakerOutHint")
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
        DeviceMeter { page: root.view }
        Label {
            objectName: "micSuccess"
            visible: root.view.successVisible
            text: qsTrId("MediaSettingMicBoxSpeakerSuccess")
            color: root.view.guide ? root.labelColor : "#2ADD48"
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
                height: 190
                title: qsTrId("MediaSettingMicBoxDeviceTitle")

                Controls {}
            }
            RCMediaSettingTitleBox {
                objectName: "hintBox"
                visible: root.view.hintVisible
                height: 130
                title: qsTrId("MediaSettingMicBoxHelpTitle")
                titleWordWidth: 150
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

            Controls {
                width: 270
                anchors.verticalCenter: parent.verticalCenter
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
