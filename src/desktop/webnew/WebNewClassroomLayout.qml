import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Mirvala.Desktop
import Mirvala.Toolkit

// Title bar with the sharing buttons over the workspace and the class control at the right, the middle row of
// panels and their fold columns around the workspace, and the slim bottom bar.
Item {
    id: root

    required property RCMainFrameWebNew frame

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The title bar: its children lie over one another.
        SkinnedPanel {
            objectName: "titleGroup"
            Layout.fillWidth: true
            Layout.preferredHeight: 35
            skin: root.frame.skins.titleBg || ""

            Item {
                objectName: "logoGroup"
                width: root.frame.leftPanelWidth
                height: parent.height

                Picture {
                    objectName: "classLogo"
                    anchors { left: parent.left; leftMargin: 15; verticalCenter: parent.verticalCenter }
                    width: 142
                    height: 23
                    image: root.frame.classLogo
                    name: "webNew/classLogo"
                }
            }
            PlainText {
                objectName: "className"
                anchors.centerIn: parent
                visible: root.frame.quenby
                text: root.frame.className
                color: "#1F2833"
                font.pixelSize: 14
            }
            Row {
                objectName: "sharingControlBar"
                anchors { left: parent.left; leftMargin: root.frame.sharingIndent; bottom: parent.bottom }
                visible: !root.frame.quenby
                spacing: 5

                WebNewSharingButtons { frame: root.frame }
            }
            Row {
                objectName: "meetingControlBar"
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                spacing: 20

                Row {
                    objectName: "clockTimeLabelGroup"
                    width: 95
                    height: 35
                    spacing: 4
                    visible: root.frame.classControlInBar && root.frame.shows.clockGroup === true

                    Picture { anchors.verticalCenter: parent.verticalCenter; side: 16; name: "webNew/clock" }
                    PlainText {
                        objectName: "classTimeLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.frame.classTimeText !== "" ? root.frame.classTimeText : qsTrId("MainFrameClassWaitStart")
                        color: "#5C6670"
                        font.pixelSize: 12
                    }
                }
                FrameButton {
                    id: timing
                    frame: root.frame
                    controlName: "timing"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.frame.classControlInBar && root.frame.shows.timing === true
                    width: root.frame.english ? 95 : 80
                    text: root.frame.timingLabel
                    onClicked: root.frame.onTimingButtonClickEventHandler(timing.mapToItem(root.frame, 0, 0).x)
                }
                FrameButton {
                    frame: root.frame
                    controlName: "backgroundMusic"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !root.frame.recordPlayer && !root.frame.quenby && root.frame.shows.backgroundMusic === true
                    text: qsTrId("BackgroundMusic")
                    onClicked: root.frame.bgMusicButtonClickEventHandler()
                }
                FrameButton {
                    frame: root.frame
                    controlName: "polling"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("Polling")
                    onClicked: root.frame.startVote()
                }
                FrameButton {
                    frame: root.frame
                    controlName: "record"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("Record")
                    onClicked: root.frame.recordButtonClickEvetHandler()
                }
                FrameButton {
                    frame: root.frame
                    controlName: "setting"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !root.frame.quenby && root.frame.shows.setting === true
                    text: qsTrId("Settings")
                    onClicked: root.frame.settingButtonClickEventHandler()
                }
                WebNewMoreButton {
                    frame: root.frame
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !root.frame.quenby
                }
                FrameButton {
                    frame: root.frame
                    controlName: "exit"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !root.frame.quenby && root.frame.shows.exit === true
                    text: qsTrId("Exit")
                    onClicked: root.frame.onLogOutHandle()
                }
                Row {
                    objectName: "desktopControl"
                    visible: root.frame.isDesktop
                    spacing: 10

                    Picture { anchors.verticalCenter: parent.verticalCenter; side: 20; name: "classic/menu" }
                    FrameButton {
                        frame: root.frame
                        controlName: "minDesktop"
                        width: 34
                        height: 35
                        tip: qsTrId("Minimize")
                        onClicked: root.frame.minimiseWindow()
                    }
                    FrameButton {
                        frame: root.frame
                        controlName: "closeDesktop"
                        width: 34
                        height: 35
                        tip: qsTrId("Close")
                        onClicked: root.frame.oncloseDesktopButtonClickEventHandler()
                    }
                }
            }
        }

        // The middle row: left panel, its fold column, the workspace, the other fold column, the right panel.
        RowLayout {
            objectName: "middleGroup"
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            SkinnedPanel {
                id: panelLeft
                objectName: "panelLeft"
                Layout.fillHeight: true
                Layout.preferredWidth: root.frame.leftFolded ? 0 : root.frame.leftPanelWidth
                visible: !root.frame.leftFolded
                clip: true
                skin: root.frame.skins.panelLeft || ""
                transform: Translate {
                    x: root.frame.leftFolding ? -panelLeft.width : 0
                    Behavior on x { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
                }

                WebNewColumn { anchors.fill: parent; frame: root.frame; contents: root.frame.leftColumn }
            }
            WebNewFoldColumn {
                objectName: "leftFoldColumn"
                frame: root.frame
                isLeft: true
                ruleHeight: root.frame.leftRuleLong ? 301 : 30
                Layout.fillHeight: true
            }
            SkinnedPanel {
                objectName: "viewsDataSharing"
                Layout.fillWidth: true
                Layout.fillHeight: true
                skin: root.frame.workspaceSkin

                // Sees every click on the workspace and takes none: the board and the pages inside keep theirs.
                ClickWatch {
                    objectName: "workspaceTaps"
                    anchors.fill: parent
                    onClicked: if (!root.frame.noneSharing) root.frame.toggleDataShareGroupMax()

                    ColumnLayout {
                        anchors.fill: parent
                        spacing: 0
                        visible: root.frame.noneSharing || root.frame.swapped

                        SkinnedPanel {
                            objectName: "workspaceTitle"
                            Layout.fillWidth: true
                            Layout.preferredHeight: root.frame.toolBarNewHeight
                            visible: root.frame.swapped
                            skin: root.frame.skins.workspaceTitle || ""
                        }
                        Slot {
                            objectName: "workspaceVideo"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            item: root.frame.noneSharing || root.frame.swapped ? root.frame.videoGroup : null
                        }
                    }
                    Slot {
                        objectName: "shareContentArea"
                        anchors.fill: parent
                        visible: !root.frame.noneSharing && !root.frame.swapped
                        item: root.frame.noneSharing || root.frame.swapped ? null : root.frame.shownGroup
                    }
                }
            }
            WebNewFoldColumn {
                objectName: "rightFoldColumn"
                frame: root.frame
                isLeft: false
                visible: root.frame.rightColumn.length > 0
                Layout.fillHeight: true
            }
            SkinnedPanel {
                id: panelRight
                objectName: "panelRight"
                Layout.fillHeight: true
                Layout.preferredWidth: root.frame.rightFolded ? 0 : root.frame.rightPanelWidth
                visible: root.frame.rightColumn.length > 0 && !root.frame.rightFolded
                clip: true
                skin: "webNew/PanelRightBgSkin"
                transform: Translate {
                    x: root.frame.rightFolding ? panelRight.width : 0
                    Behavior on x { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
                }

                WebNewColumn { anchors.fill: parent; frame: root.frame; contents: root.frame.rightColumn }
            }
        }

        // The bottom bar: one strip of three labels.
        Item {
            objectName: "bottomGroup"
            Layout.fillWidth: true
            Layout.preferredHeight: root.frame.quenby ? 40 : 22

            // One edition keeps its sharing buttons, the settings and the more menu down here.
            SkinnedPanel {
                objectName: "quenbyBottom"
                anchors.fill: parent
                visible: root.frame.quenby
                skin: "webNew/BottomStripBgSkin"

                PlainText {
                    anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
                    text: root.frame.copyright
                    color: "#8A919A"
                    font.pixelSize: 11
                }
                WebNewSharingButtons {
                    objectName: "bottomSharingControlBar"
                    anchors.centerIn: parent
                    frame: root.frame
                }
                Row {
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    width: root.frame.rightPanelWidth
                    spacing: 20
                    layoutDirection: Qt.RightToLeft

                    WebNewMoreButton { frame: root.frame; anchors.verticalCenter: parent.verticalCenter }
                    FrameButton {
                        frame: root.frame
                        controlName: "setting"
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTrId("Settings")
                        onClicked: root.frame.settingButtonClickEventHandler()
                    }
                }
            }
            SkinnedPanel {
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                height: 24
                visible: !root.frame.quenby
                skin: "webNew/BottomStripBgSkin"

                PlainText {
                    objectName: "meetingIDLabel"
                    anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
                    width: 260
                    text: root.frame.meetingIDText
                    color: "#8A919A"
                    font.pixelSize: 11
                }
                PlainText {
                    objectName: "copyRightLabel"
                    anchors.centerIn: parent
                    text: root.frame.copyright
                    color: "#8A919A"
                    font.pixelSize: 11
                }
                PlainText {
                    objectName: "timeLabel"
                    anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
                    width: 260
                    visible: false
                    horizontalAlignment: Text.AlignRight
                    text: qsTrId("Duration")
                    color: "#8A919A"
                    font.pixelSize: 11
                }
            }
        }
    }

    // The unread-chat badge
    Item {
        objectName: "chatMsgPop"
        x: root.width - 60
        y: root.height - 55 - 50
        width: 60
        height: 55
        visible: root.frame.shows.chatMsgPop === true

        SkinnedButton {
            objectName: "messageBg"
            anchors { top: parent.top; right: parent.right }
            skin: root.frame.skins.chatMsgPopupBg || ""
            description: qsTrId("Discussion")
            onClicked: root.frame.openUnreadChat()
        }
        SkinnedButton {
            objectName: "messageLabel"
            x: 0
            y: 2
            skin: root.frame.skins.chatMsgPopupLabel || ""
            text: root.frame.unreadMessages
            color: "#ffffff"
            font.pixelSize: 12
            onClicked: root.frame.openUnreadChat()
        }
    }
}
