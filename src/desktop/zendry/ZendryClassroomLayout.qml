import QtQuick
import QtQuick.Layouts
import Mirvala.Desktop
import Mirvala.Toolkit

// A title strip with the full-screen toggle, the 485 px middle row (tools, sharing area, the two videos, the chat)
// and an empty bottom strip, centred in the window.
Item {
    id: root

    required property RCMainFrameWebZendry frame
    readonly property bool hasControls: !frame.invisible && !frame.recordPlayer

    // One line that ends where the control bar begins, so that the bar never cuts it.
    component NameLabel: PlainText {
        x: (320 - width) / 2
        z: 1
        width: 200
        height: 15
        lineHeightMode: Text.FixedHeight
        lineHeight: 15
        horizontalAlignment: Text.AlignHCenter
        maximumLineCount: 1
        color: "#4D5D69"
        font.pixelSize: 12
    }

    ColumnLayout {
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
        spacing: 15

        Item {
            objectName: "titleGroup"
            Layout.fillWidth: true
            Layout.preferredHeight: 40

            SkinnedButton {
                objectName: "fullScreenButton"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                skin: "zendry/FullScreenToggleButtonSkin"
                selected: root.frame.fullScreenSelected
                description: qsTrId("ZendryFullScreen")
                onClicked: root.frame.onFullScreenButtonClick()

                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }

        RowLayout {
            objectName: "middleGroup"
            Layout.fillWidth: true
            Layout.preferredHeight: 485
            spacing: 0

            SkinnedPanel {
                objectName: "panelLeft"
                visible: !root.frame.invisible
                Layout.preferredWidth: 68
                Layout.fillHeight: true
                skin: root.frame.leads ? "zendry/PanelLeftBgSkin" : ""

                ColumnLayout {
                    anchors.fill: parent
                    spacing: 0

                    ColumnLayout {
                        objectName: "toolGroup"
                        Layout.fillHeight: false
                        visible: root.frame.leads
                        Layout.preferredHeight: 165
                        Layout.alignment: Qt.AlignHCenter
                        spacing: 30

                        SkinnedButton {
                            objectName: "docButton"
                            Layout.alignment: Qt.AlignHCenter
                            skin: "zendry/DocButtonZendrySkin"
                            description: qsTrId("ZendryDocButton")
                            onClicked: root.frame.showDocumentControlView()

                            HoverHandler { cursorShape: Qt.PointingHandCursor }
                        }
                        SkinnedButton {
                            objectName: "cleanButton"
                            Layout.alignment: Qt.AlignHCenter
                            skin: "zendry/CleanButtonZendrySkin"
                            description: qsTrId("ZendryClean")
                            onClicked: root.frame.onCleanButtonClick()

                            HoverHandler { cursorShape: Qt.PointingHandCursor }
                        }
                    }
                    Item { Layout.fillHeight: true }
                    Slot {
                        objectName: "micLevelArea"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 100
                        item: root.frame.micLevel
                    }
                }
            }

            SkinnedPanel {
                objectName: "viewsDataSharing"
                Layout.fillWidth: true
                Layout.fillHeight: true
                skin: root.frame.workspaceSkin

                Slot {
                    objectName: "shareContentArea"
                    anchors.fill: parent
                    item: root.frame.shownGroup
                }
            }

            RowLayout {
                objectName: "videoAndChatGroup"
                Layout.preferredWidth: 560
                Layout.fillHeight: true
                Layout.leftMargin: 5
                spacing: 5

                Item {
                    objectName: "videoColumn"
                    Layout.preferredWidth: 320
                    Layout.preferredHeight: 485

                    Column {
                        objectName: "videoViewGroup"
                        spacing: 5

                        SkinnedPanel {
                            objectName: "otherVideoBordercontainer"
                            width: 320
                            height: 240
                            skin: root.frame.teacherBelow ? "zendry/StudentVideoBgSkin" : "zendry/TeacherVideoBgSkin"
                        }
                        SkinnedPanel {
                            objectName: "myVideoBordercontainer"
                            width: 320
                            height: 240
                            skin: root.frame.teacherBelow ? "zendry/TeacherVideoBgSkin" : "zendry/StudentVideoBgSkin"
                        }
                    }
                    Slot {
                        objectName: "videoGroupArea"
                        anchors.fill: parent
                        item: root.frame.videoGroup
                    }
                    Row {
                        objectName: "videoControlGroup"
                        anchors.bottom: parent.bottom
                        visible: root.hasControls && root.frame.videoControlsShown

                        SkinnedButton {
                            objectName: "openCamMic"
                            width: 160
                            height: 40
                            skin: "zendry/VideoControlButtonSkin"
                            text: root.frame.camOpen ? qsTrId("ZendryCloseCam") : qsTrId("ZendryOpenCam")
                            font.pixelSize: 14
                            onClicked: root.frame.openMicCam()

                            HoverHandler { cursorShape: Qt.PointingHandCursor }
                        }
                        SkinnedButton {
                            objectName: "setVideoButton"
                            width: 160
                            height: 40
                            skin: "zendry/VideoControlButtonSkin"
                            text: qsTrId("ZendrySetting")
                            font.pixelSize: 14
                            onClicked: root.frame.settingButtonClickEventHandler()

                            HoverHandler { cursorShape: Qt.PointingHandCursor }
                        }
                    }
                    NameLabel {
                        objectName: "otherNameLabel"
                        y: 185
                        visible: !root.frame.recordPlayer && root.frame.otherNameShown
                        text: root.frame.otherName
                    }
                    NameLabel {
                        objectName: "myNameLabel"
                        y: 430
                        visible: !root.frame.recordPlayer && root.frame.myNameShown
                        text: root.frame.myName
                    }
                    // A finger has no hover to come over the column with: its tap there brings the buttons and its
                    // next tap takes them away. A screen hovers what lies under a resting finger as it draws its
                    // frames, and leaves it when the finger lifts, which is no pointer coming or going: what counts is
                    // how the buttons stood at the press, and the pointer's leaving takes away only what it brought.
                    // A tap on a button is the button's alone.
                    property bool shownAtPress: false
                    property bool fingerShown: false
                    HoverHandler {
                        onHoveredChanged: {
                            if (fingerTap.pressed)
                                return
                            if (hovered) {
                                parent.fingerShown = false
                                root.frame.showVideoControlButton()
                            } else if (!parent.fingerShown) {
                                root.frame.hideVideoControlButton()
                            }
                        }
                    }
                    // The press that opens the camera hides the buttons under a pointer that never left the column;
                    // the mouse moving on over it brings them back. The window hovers a resting pointer again as it
                    // draws, at the same place, which is no move.
                    HoverHandler {
                        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
                        property point rest
                        onPointChanged: {
                            const moved = point.position.x !== rest.x || point.position.y !== rest.y
                            rest = point.position
                            if (hovered && moved)
                                root.frame.showVideoControlButton()
                        }
                    }
                    TapHandler {
                        id: fingerTap
                        acceptedDevices: PointerDevice.TouchScreen
                        onPressedChanged: if (pressed) parent.shownAtPress = root.frame.videoControlsShown
                        onTapped: {
                            parent.fingerShown = !parent.shownAtPress
                            parent.shownAtPress ? root.frame.hideVideoControlButton() : root.frame.showVideoControlButton()
                        }
                    }
                }

                Rectangle {
                    objectName: "panelRight"
                    Layout.preferredWidth: 230
                    Layout.fillHeight: true
                    color: "white"

                    Slot {
                        objectName: "chatContainer"
                        anchors.fill: parent
                        item: root.frame.chatPanel
                    }
                }
            }
        }

        Item {
            objectName: "bottomGroup"
            Layout.fillWidth: true
            Layout.preferredHeight: 22

            // The help link stays hidden in this classroom.
            PlainText {
                objectName: "callHelpLable"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                visible: false
                text: qsTrId("getQuestion")
                font.pixelSize: 14
            }
        }
    }
}
