import QtQuick
import Mirvala.Devices
import Mirvala.Toolkit

Item {
    id: root

    required property RCMediaCameraSetting view
    readonly property color labelColor: view.guide ? view.guideFontColor : "#333333"
    readonly property list<string> helpKeys: ["MediaSettingCameraBoxHelp1", "MediaSettingCameraBoxHelp2",
                                              "MediaSettingCameraBoxHelp3"]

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
                objectName: "cameraList"
                model: root.view.cameraNames
                currentIndex: root.view.selectedIndex
                Accessible.name: qsTrId("MediaSettingCameraButton")
                onOpened: root.view.cameraListClickHandler()
                onChosen: index => root.view.cameraListChangeHandler(index)
            }
        }
        Row {
            visible: root.view.showsResolution
            spacing: 10

            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("MediaSettingCamResolutionLabel")
            }
            UserDropDownList {
                objectName: "resolutionList"
                model: root.view.resolutions
                currentIndex: root.view.resolutionIndex
                Accessible.name: qsTrId("MediaSettingCamResolutionLabel")
                onChosen: index => root.view.camResolutionChangeHandler(index)
            }
        }
        Row {
            spacing: 10

            Label { text: qsTrId("MediaSettingCameraBoxPreview") }
            Rectangle {
                objectName: "previewBox"
                width: 80
                height: 60
                color: "#1E1E1E"

                Picture {
                    anchors.centerIn: parent
                    visible: !root.view.hasPreview
                    name: "glyph:videocam_off"
                    color: "#888888"
                    side: 24
                }
                Slot {
                    anchors.fill: parent
                    item: root.view.preview
                }
            }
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
                height: root.view.showsResolution ? 190 : 150
                title: qsTrId("MediaSettingCameraBoxDeviceTitle")

                Controls {}
            }
            RCMediaSettingTitleBox {
                height: 130
                title: qsTrId("MediaSettingCameraBoxHelpTitle")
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
                helpTitle: "MediaSettingCameraBoxHelpTitle"
                helpKeys: root.helpKeys
            }
        }
    }
}
