import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Mirvala.Desktop
import Mirvala.Toolkit

// The desktop's title with the class buttons; the video title with the exit button; the bottom bar's clock,
// stopwatch, volume, setting, new-document and record buttons.
SidePanelClassroomLayout {
    id: root

    titleShown: frame.isDesktop
    videoTitleHeight: 33
    videoWindowHeight: 270
    videoWindowSkin: frame.skins.videoWindow || ""
    rightPanelSkin: frame.skins.panelRight || ""

    title: Rectangle {
        color: "#2578B5"

        RowLayout {
            anchors { fill: parent; leftMargin: 5 }
            spacing: 0

            Item {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.fillHeight: true

                Picture {
                    objectName: "classLogo"
                    anchors { left: parent.left; leftMargin: root.frame.titlePaddingLeft; verticalCenter: parent.verticalCenter }
                    width: 142
                    height: 23
                    image: root.frame.classLogo
                    name: "classic/classLogo"
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.fillHeight: true

                Row {
                    objectName: "classNameGroup"
                    // A recording played back belongs to no conference, and so has no name to show.
                    visible: root.frame.className !== ""
                    anchors.centerIn: parent
                    spacing: 12

                    Picture { anchors.verticalCenter: parent.verticalCenter; side: 18; name: "class/class_name_ico" }
                    PlainText {
                        objectName: "classNameTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, root.width / 3 - 40)
                        elide: Text.ElideRight
                        text: root.frame.className
                        color: "white"
                        font.pixelSize: 14
                    }
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.fillHeight: true

                Row {
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    spacing: 10

                    Row {
                        objectName: "meetingControlBar"
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 0

                        FrameButton {
                            frame: root.frame
                            controlName: "localRecord"
                            // A recording played back is no class to record.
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
                            id: more
                            frame: root.frame
                            controlName: "more"
                            text: qsTrId("More")
                            onClicked: moreMenu.opened ? moreMenu.close() : moreMenu.open()

                            // Right-aligned on the button by its entries' width, which the popup learns only
                            // after it has been placed.
                            FrameMenu {
                                id: moreMenu
                                x: more.width - menuEntries.width
                                y: more.height
                                padding: 0
                                topPadding: 3
                                background: Skin { name: "classic/MoreMenuBgSkin"; isContainer: true }

                                Column {
                                    id: menuEntries
                                    objectName: "moreMenu"
                                    spacing: 0
                                    FrameButton { frame: root.frame; controlName: "quiz"; text: qsTrId("quiz"); onClicked: { moreMenu.close(); root.frame.pollingButtonClickEventHandler() } }
                                    FrameButton { frame: root.frame; controlName: "polling"; text: qsTrId("Polling"); onClicked: { moreMenu.close(); root.frame.startVote() } }
                                    FrameButton { frame: root.frame; controlName: "help"; text: qsTrId("Help"); onClicked: { moreMenu.close(); root.frame.helpButtonClickEventHandler() } }
                                    FrameButton { frame: root.frame; controlName: "feedback"; text: qsTrId("Feedback"); onClicked: { moreMenu.close(); root.frame.feedbackButtonClickEventHandler() } }
                                    FrameButton { frame: root.frame; controlName: "about"; text: qsTrId("About"); onClicked: { moreMenu.close(); root.frame.aboutButtonClickEventHandler() } }
                                }
                            }
                        }
                    }
                    DesktopWindowButtons { frame: root.frame; height: root.titleHeight }
                }
            }
        }
    }

    videoTitle: SkinnedPanel {
        skin: root.frame.skins.videoTitle || ""

        PlainText {
            objectName: "videoTitleLabel"
            anchors { left: parent.left; leftMargin: 14; right: exit.left; verticalCenter: parent.verticalCenter }
            // While the box holds the shared content, as the host's swap makes it, the title wears the sharing
            // title, whose own caption names it; the label would stand over that caption and name the video.
            visible: !root.frame.swapped
            elide: Text.ElideRight
            text: qsTrId("VideoTitle")
            color: "#3A4652"
            font.pixelSize: 12
        }
        FrameButton {
            id: exit
            frame: root.frame
            controlName: "exit"
            anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            visible: true
            description: qsTrId("Quit")
            tip: qsTrId("Quit")
            onClicked: root.frame.onLogOutHandle()
        }
    }

    userListTitle: SkinnedPanel {
        skin: root.frame.skins.userListTitle || ""

        PlainText {
            objectName: "userListTitleTitle"
            anchors { left: parent.left; leftMargin: 14; right: parent.right; verticalCenter: parent.verticalCenter }
            elide: Text.ElideRight
            text: root.frame.userListTitleText
            color: "#3A4652"
            font.pixelSize: 12
        }
    }

    bottomControls: Row {
        spacing: 18

        Row {
            objectName: "clockTimeLabelGroup"
            anchors.verticalCenter: parent.verticalCenter
            width: 95
            spacing: 4
            visible: root.frame.shows.clockGroup === true

            Picture { anchors.verticalCenter: parent.verticalCenter; side: 16; name: "webNew/clock" }
            PlainText {
                objectName: "classTimeLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: root.frame.classTimeText !== "" ? root.frame.classTimeText : "00:00:00"
                color: "#3A4652"
                font.pixelSize: 14
            }
        }
        FrameButton {
            frame: root.frame
            controlName: "timing"
            anchors.verticalCenter: parent.verticalCenter
            width: root.frame.english ? 110 : 95
            height: 24
            text: root.frame.timingLabel
            description: qsTrId("MainFrameStartClass")
            mergesQuickClicks: true
            onClicked: root.frame.timingButtonClickEventHandler()
        }
        SidePanelVolumeButtons { frame: root.frame; anchors.verticalCenter: parent.verticalCenter }
        FrameButton {
            frame: root.frame
            controlName: "setting"
            anchors.verticalCenter: parent.verticalCenter
            description: qsTrId("Settings")
            onClicked: root.frame.settingButtonClickEventHandler()
        }
        FrameButton {
            frame: root.frame
            controlName: "newDocument"
            anchors.verticalCenter: parent.verticalCenter
            description: qsTrId("NewDocumentButton")
            onClicked: root.frame.onNewDocumentClickEventHandler(true)
        }
        FrameButton {
            frame: root.frame
            controlName: "record"
            anchors.verticalCenter: parent.verticalCenter
            visible: !root.frame.recordPlayer && root.frame.shows.record === true
            description: qsTrId("Record")
            mergesQuickClicks: true
            onClicked: root.frame.recordButtonClickEvetHandler()
        }
    }
}
