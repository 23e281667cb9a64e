import QtQuick
import QtQuick.Layouts
import Mirvala.Desktop
import Mirvala.Toolkit

// The sharing area, the strip with the column's fold toggle, the column of video over chat, and the bottom bar with
// the control bar at the left, the head count in the middle and the class's number at the right.
Item {
    id: root

    required property RCMainFrameWebQuobelStd frame
    readonly property color rule: frame.edition("cutOffRuleColor")
    readonly property color bottomFont: frame.edition("bottomFontColor")

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            objectName: "middleGroup"
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            WebNewWorkspace {
                frame: root.frame
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
            Item {
                objectName: "rightStrip"
                Layout.preferredWidth: 10
                Layout.fillHeight: true

                Rectangle {
                    width: 10
                    height: 30
                    color: root.frame.edition("titleBackgroundColor")
                    opacity: root.frame.titleAlpha
                }
                Hairline { objectName: "stripRule"; y: 30; width: 10; color: root.rule }
                Hairline {
                    objectName: "edgeRule"
                    vertical: true
                    x: parent.width - width
                    height: parent.height
                    color: root.rule
                }
                FrameButton {
                    frame: root.frame
                    controlName: "hideRight"
                    anchors { right: parent.right; rightMargin: 2; verticalCenter: parent.verticalCenter }
                    width: 10
                    height: 35
                    focusPolicy: Qt.NoFocus
                    onClicked: root.frame.toggleColumn(false)
                }
            }
            Item {
                id: panelRight
                objectName: "panelRight"
                Layout.fillHeight: true
                Layout.preferredWidth: root.frame.rightFolded ? 0 : root.frame.rightPanelWidth
                visible: !root.frame.rightFolded
                clip: true
                transform: Translate {
                    x: root.frame.rightFolding ? panelRight.width : 0
                    Behavior on x { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
                }

                Rectangle {
                    anchors.fill: parent
                    color: root.frame.edition("sideBackgroundColor")
                    opacity: root.frame.titleAlpha
                }
                WebNewColumn {
                    anchors.fill: parent
                    frame: root.frame
                    contents: root.frame.rightColumn
                    chatIcon: "quobel/chatIcon"
                    chatBorderColor: root.rule
                }
            }
        }

        Item {
            objectName: "bottomGroup"
            Layout.fillWidth: true
            Layout.preferredHeight: 40

            Rectangle {
                objectName: "bottomBox"
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                height: 24
                color: root.frame.edition("bottomBackgroundColor")
                border.color: root.rule

                Row {
                    objectName: "meetingControlBar"
                    anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                    width: 300 - 12
                    height: parent.height
                    spacing: 20

                    Row {
                        objectName: "clockTimeLabelGroup"
                        width: 95
                        height: parent.height
                        spacing: 4
                        visible: root.frame.classControlInBar && root.frame.shows.clockGroup === true

                        Picture { anchors.verticalCenter: parent.verticalCenter; side: 16; name: "webNew/clock" }
                        PlainText {
                            objectName: "classTimeLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.frame.classTimeText !== "" ? root.frame.classTimeText
                                                                  : qsTrId("MainFrameClassWaitStart")
                            color: root.frame.edition("topFontColor")
                            opacity: 0.4
                            font.pixelSize: 12
                        }
                    }
                    FrameButton {
                        frame: root.frame
                        controlName: "polling"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.frame.recordPlayer && root.frame.shows.polling === true
                        text: qsTrId("Polling")
                        onClicked: root.frame.startVote()
                    }
                    FrameButton {
                        frame: root.frame
                        controlName: "setting"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !root.frame.recordPlayer && root.frame.shows.setting === true
                        onClicked: root.frame.settingButtonClickEventHandler()
                    }
                    WebNewMoreButton {
                        frame: root.frame
                        anchors.verticalCenter: parent.verticalCenter
                        opensUp: true
                        calloutSkin: "quobel/MoreCalloutButtonSkinInnerClass0"
                    }
                }
                PlainText {
                    objectName: "userNumLabel"
                    anchors.centerIn: parent
                    horizontalAlignment: Text.AlignHCenter
                    text: root.frame.userNumText
                    color: root.bottomFont
                    font.pixelSize: 12
                }
                PlainText {
                    objectName: "meetingIDLabel"
                    anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
                    width: 260
                    horizontalAlignment: Text.AlignRight
                    text: root.frame.meetingIDText
                    color: root.bottomFont
                    font.pixelSize: 12
                    elide: Text.ElideLeft
                }
            }
        }
    }

    WebNewChatBadge { frame: root.frame }
}
