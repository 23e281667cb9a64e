import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Mirvala.Desktop
import Mirvala.Toolkit

// Title bar, the middle row of columns around the workspace, and the bottom bar.
Item {
    id: root

    required property RCMainFrameZivOr frame

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The title bar
        RowLayout {
            objectName: "titleGroup"
            Layout.fillWidth: true
            Layout.fillHeight: false
            Layout.preferredHeight: root.frame.titleGroupHeight
            Layout.maximumHeight: root.frame.titleGroupHeight
            spacing: 0

            Item {
                Layout.preferredWidth: root.frame.leftPanelWidth
                Layout.preferredHeight: root.frame.titleGroupHeight

                Row {
                    anchors { left: parent.left; leftMargin: 5; verticalCenter: parent.verticalCenter }
                    spacing: 15

                    Picture {
                        objectName: "classLogo"
                        width: 142
                        height: 23
                        image: root.frame.classLogo
                        name: "classic/classLogo"
                    }
                    FrameQrButton { frame: root.frame }
                }
            }
            Row {
                objectName: "sharingControlBar"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignBottom
                Layout.leftMargin: 5
                clip: true
                spacing: 5

                Repeater {
                    model: [["docshare", qsTrId("KindDocument")], ["whiteboard", qsTrId("Whiteboard")],
                            ["screenshare", qsTrId("KindScreen")], ["mediashare", qsTrId("KindMedia")],
                            ["webpage", qsTrId("KindWeb")], ["video", qsTrId("VideoCam")]]

                    FrameButton {
                        required property var modelData
                        frame: root.frame
                        controlName: modelData[0]
                        text: modelData[1]
                        // The video button marks the video in the workspace and shows only while it is there.
                        visible: root.frame.placedKinds.indexOf(controlName) >= 0 && root.frame.shows[controlName] === true
                                 && (controlName !== "video" || root.frame.swapped)
                        onClicked: root.frame.chooseKind(controlName)
                    }
                }
            }
            Row {
                objectName: "meetingControlBar"
                Layout.alignment: Qt.AlignVCenter | Qt.AlignRight
                spacing: 0

                // A recording played back is no class to record, whatever the role says.
                FrameButton {
                    frame: root.frame
                    controlName: "localRecord"
                    visible: !root.frame.recordPlayer && root.frame.shows.localRecord === true
                    text: qsTrId("LocalRecord")
                    mergesQuickClicks: true
                    onClicked: root.frame.localRecordButtonEventHandler()
                }
                FrameButton {
                    frame: root.frame
                    controlName: "backgroundMusic"
                    text: qsTrId("BackgroundMusic")
                    onClicked: root.frame.bgMusicButtonClickEventHandler()
                }
                FrameButton {
                    frame: root.frame
                    controlName: "classNote"
                    text: qsTrId("ClassNote")
                    onClicked: root.frame.classNoteButtonClickEventHandler()
                }
                FrameButton {
                    frame: root.frame
                    controlName: "record"
                    visible: !root.frame.recordPlayer && root.frame.shows.record === true
                    text: qsTrId("Record")
                    mergesQuickClicks: true
                    onClicked: root.frame.recordButtonClickEvetHandler()
                }
                FrameButton {
                    frame: root.frame
                    controlName: "setting"
                    text: qsTrId("Settings")
                    onClicked: root.frame.settingButtonClickEventHandler()
                }
                FrameButton {
                    id: more
                    frame: root.frame
                    controlName: "more"
                    text: qsTrId("More")
                    onClicked: moreMenu.opened ? moreMenu.close() : moreMenu.open()

                    // Right-aligned on the button by its entries' width, which the popup learns only after it
                    // has been placed.
                    FrameMenu {
                        id: moreMenu
                        x: more.width - menuEntries.width
                        y: more.height
                        padding: 0
                        topPadding: 3
                        background: Skin { objectName: "moreMenuPlate"; name: "classic/MoreMenuBgSkin"; isContainer: true }

                        Column {
                            id: menuEntries
                            objectName: "moreMenu"
                            spacing: 0
                            FrameButton { frame: root.frame; controlName: "quiz"; text: qsTrId("quiz"); onClicked: { moreMenu.close(); root.frame.pollingButtonClickEventHandler() } }
                            FrameButton { frame: root.frame; controlName: "polling"; text: qsTrId("Polling"); onClicked: { moreMenu.close(); root.frame.startVote() } }
                            FrameButton {
                                frame: root.frame
                                controlName: "help"
                                text: qsTrId("Help")
                                onClicked: { moreMenu.close(); root.frame.helpButtonClickEventHandler() }
                            }
                            FrameButton {
                                frame: root.frame
                                controlName: "feedback"
                                text: qsTrId("Feedback")
                                onClicked: { moreMenu.close(); root.frame.feedbackButtonClickEventHandler() }
                            }
                            FrameButton {
                                frame: root.frame
                                controlName: "about"
                                text: qsTrId("About")
                                onClicked: { moreMenu.close(); root.frame.aboutButtonClickEventHandler() }
                            }
                            FrameButton {
                                frame: root.frame
                                controlName: "exit"
                                text: qsTrId("Exit")
                                onClicked: { moreMenu.close(); root.frame.onLogOutHandle() }
                            }
                        }
                    }
                }
                Row {
                    visible: root.frame.isDesktop
                    spacing: 10

                    Picture { anchors.verticalCenter: parent.verticalCenter; side: 20; name: "classic/menu" }
                    DesktopWindowButtons { frame: root.frame; height: root.frame.titleGroupHeight }
                }
            }
        }

        // The middle row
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

                FrameColumn { anchors.fill: parent; frame: root.frame; contents: root.frame.leftColumn }
            }
            FrameButton {
                frame: root.frame
                controlName: "hideLeft"
                Layout.preferredWidth: 10
                Layout.preferredHeight: 35
                onClicked: root.frame.toggleColumn(true)
            }
            SkinnedPanel {
                objectName: "viewsDataSharing"
                Layout.fillWidth: true
                Layout.fillHeight: true
                skin: root.frame.workspaceSkin

                // Hears every click in the area, the groups' title bars included, and takes none from the board
                // or the pages: two clicks in quick succession fold the side columns.
                ClickWatcher {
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
                            Layout.preferredHeight: root.frame.toolBarHeight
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
            FrameButton {
                frame: root.frame
                controlName: "hideRight"
                Layout.preferredWidth: 10
                Layout.preferredHeight: 35
                onClicked: root.frame.toggleColumn(false)
            }
            Item {
                id: panelRight
                objectName: "panelRight"
                Layout.fillHeight: true
                Layout.preferredWidth: root.frame.rightFolded ? 0 : root.frame.rightPanelWidth
                visible: root.frame.rightColumn.length > 0 && !root.frame.rightFolded
                clip: true
                transform: Translate {
                    x: root.frame.rightFolding ? panelRight.width : 0
                    Behavior on x { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
                }

                FrameColumn { anchors.fill: parent; frame: root.frame; contents: root.frame.rightColumn }
            }
        }

        // The bottom bar
        RowLayout {
            objectName: "bottomGroup"
            Layout.fillWidth: true
            Layout.fillHeight: false
            Layout.preferredHeight: 22
            Layout.maximumHeight: 22
            Layout.leftMargin: 5
            Layout.rightMargin: 5
            spacing: 0

            PlainText {
                objectName: "meetingIDLabel"
                Layout.preferredWidth: 260
                text: root.frame.meetingIDText
                color: "white"
                font { family: "微软雅黑,Arial"; pixelSize: 12 }
            }
            PlainText {
                objectName: "copyRightLabel"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: root.frame.copyright
                color: "#9D9D9D"
                font { family: "微软雅黑,Arial"; pixelSize: 12 }
            }
            PlainText {
                objectName: "timeLabel"
                Layout.preferredWidth: 260
                opacity: root.frame.shows.timeLabel ? 1 : 0
                horizontalAlignment: Text.AlignRight
                text: qsTrId("Duration")
                color: "white"
                font.pixelSize: 12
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
