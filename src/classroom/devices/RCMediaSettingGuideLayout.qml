import QtQuick
import QtQuick.Layouts
import Mirvala.Devices
import Mirvala.Toolkit

// Three steps in a fixed order. The pictures of the steps are drawn here in the colours of the guide's set.
Rectangle {
    id: root

    required property RCMediaSettingGuide view
    // The teacher's ground is itself a green: white marks stand out of it, as its texts do.
    readonly property color accent: ({"quobelStudent": "#F39C12"})[view.pictureSet] ?? "#FFFFFF"
    readonly property list<string> steps: ["MediaSettingSpeakerButton", "MediaSettingMicButton",
                                           "MediaSettingCameraButton"]

    implicitWidth: 612
    implicitHeight: 420
    color: view.backgroundColor

    InputBarrier { anchors.fill: parent }

    ColumnLayout {
        anchors { fill: parent; margins: 24 }
        spacing: 16

        PlainText {
            text: qsTrId("MainFrameSettingsWizard")
            color: "white"
            font.pixelSize: 18
            font.family: "微软雅黑,Arial"
        }
        Row {
            objectName: "stepImageGroup"
            Layout.preferredHeight: 43
            spacing: 0

            Repeater {
                model: root.steps

                Row {
                    required property string modelData
                    required property int index
                    readonly property bool current: root.view.step === index + 1
                    readonly property bool done: root.view.step > index + 1

                    objectName: "step" + (index + 1) + "Image"
                    spacing: 8

                    Rectangle {
                        objectName: "mark"
                        readonly property color markColor: root.accent
                        anchors.verticalCenter: parent.verticalCenter
                        width: 30
                        height: 30
                        radius: 15
                        color: parent.current || parent.done ? root.accent : "transparent"
                        border.color: markColor
                        border.width: 2

                        PlainText {
                            anchors.centerIn: parent
                            text: index + 1
                            color: parent.parent.current || parent.parent.done ? root.view.backgroundColor : root.accent
                            font.pixelSize: 14
                            font.bold: true
                        }
                    }
                    PlainText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTrId(modelData)
                        color: "white"
                        opacity: parent.current ? 1 : 0.6
                        font.pixelSize: 14
                        font.bold: parent.current
                    }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: index < 2
                        width: 60
                        height: 2
                        color: root.accent
                        opacity: 0.5
                    }
                }
            }
        }
        Slot {
            Layout.fillWidth: true
            Layout.fillHeight: true
            item: root.view.operationGroup
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            SkinnedButton {
                objectName: "skipButton"
                implicitWidth: 80
                implicitHeight: 30
                skin: root.view.skipLooksPositive ? "P2P/MediaSettingGuideNextStepButtonSkin" : "P2P/MediaSettingGuideSkipButtonSkin"
                text: qsTrId("MainFrameSettingGuideSkipButton")
                // The edition's ground for it may be dark: the caption is light on it then, but not on the light
                // ground that every edition gives it under the pointer.
                color: root.view.controlColor.hslLightness < 0.5 && !hovered && !visualFocus && !down ? "white"
                                                                                                      : Theme.text
                font.pixelSize: 14
                onClicked: root.view.onSkipButtonClickEventHandler()

                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
            Item { Layout.fillWidth: true }
            SkinnedButton {
                objectName: "anAbleButton"
                implicitWidth: 125
                implicitHeight: 32
                skin: "P2P/MediaSettingGuidePreStepButtonSkin"
                text: qsTrId(root.view.anAbleLabel)
                font.pixelSize: 14
                onClicked: root.view.onAnAbleButtonClick()

                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
            SkinnedButton {
                objectName: "ableButton"
                implicitWidth: 145
                implicitHeight: 32
                enabled: root.view.ableButtonEnabled
                skin: "P2P/MediaSettingGuideNextStepButtonSkin"
                text: qsTrId(root.view.ableLabel)
                font.pixelSize: 14
                onClicked: root.view.onNextStepButtonClickEventHandler()

                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
    }
}
