import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Mirvala.Desktop
import Mirvala.Toolkit

// The title with the logo, the sharing buttons and the help, more and exit buttons; the video and participant
// titles of the right panel; the bottom bar's stopwatch, volume, setting, record and music buttons.
SidePanelClassroomLayout {
    id: root

    videoTitleHeight: 32
    videoWindowHeight: frame.videoWindowHeight
    videoWindowSkin: frame.skins.videoWindow || ""
    rightPanelSkin: "oskarel/RightPanelBgSkin"

    title: Item {
        SkinnedPanel {
            objectName: "titleBg"
            anchors.fill: parent
            skin: root.frame.skins.titleBg || ""
        }
        RowLayout {
            anchors.fill: parent
            spacing: 0

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                Picture {
                    id: logo
                    objectName: "classLogo"
                    anchors { left: parent.left; leftMargin: root.frame.titlePaddingLeft; verticalCenter: parent.verticalCenter }
                    width: 142
                    height: 23
                    image: root.frame.classLogo
                    name: "classic/classLogo"
                }
                // The class's name at the title's centre, as far as the logo and the sharing buttons leave room.
                Item {
                    id: nameRoom
                    anchors { left: logo.right; right: sharing.left; top: parent.top; bottom: parent.bottom }

                    Row {
                        objectName: "classNameGroup"
                        // A recording played back belongs to no conference, and so has no name to show.
                        visible: root.frame.className !== ""
                        readonly property real centred: nameRoom.mapFromItem(root, root.width / 2, 0).x - width / 2
                        x: Math.max(0, Math.min(centred, nameRoom.width - width))
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 12
                        clip: true
                        width: Math.min(implicitWidth, nameRoom.width)

                        Picture { anchors.verticalCenter: parent.verticalCenter; side: 18; name: "class/class_name_ico" }
                        PlainText {
                            objectName: "classNameTitle"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, nameRoom.width - 30)
                            elide: Text.ElideRight
                            text: root.frame.className
                            color: "white"
                            font.pixelSize: 14
                        }
                    }
                }
                Row {
                    id: sharing
                    objectName: "sharingControlBar"
                    anchors { right: parent.right; bottom: parent.bottom }
                    spacing: 20

                    Repeater {
                        model: [["docshare", qsTrId("KindDocument")], ["whiteboard", qsTrId("Whiteboard")],
                                ["screenshare", qsTrId("KindScreen")], ["webpage", qsTrId("KindWeb")],
                                ["mediashare", qsTrId("KindMedia")]]

                        FrameButton {
                            required property var modelData
                            frame: root.frame
                            controlName: modelData[0]
                            description: modelData[1]
                            visible: root.frame.placedKinds.indexOf(controlName) >= 0 && root.frame.shows[controlName] === true
                            onClicked: root.frame.chooseKind(controlName)
                        }
                    }
                }
            }
            Row {
                objectName: "meetingControlBar"
                Layout.alignment: Qt.AlignVCenter | Qt.AlignRight
                Layout.leftMargin: 18
                Layout.rightMargin: root.frame.isDesktop ? 0 : 18
                spacing: 18

                FrameButton {
                    frame: root.frame
                    controlName: "help"
                    anchors.verticalCenter: parent.verticalCenter
                    description: qsTrId("Help")
                    tip: qsTrId("Help")
                    onClicked: root.frame.helpButtonClickEventHandler()
                }
                FrameButton {
                    id: more
                    frame: root.frame
                    controlName: "more"
                    anchors.verticalCenter: parent.verticalCenter
                    description: qsTrId("More")
                    // The open menu stands where the tip would, over its first entry.
                    tip: moreMenu.opened ? "" : qsTrId("More")
                    onClicked: moreMenu.opened ? moreMenu.close() : moreMenu.open()

                    // Centred on the button by its entries' width, which the popup learns only after it has
                    // been placed.
                    FrameMenu {
                        id: moreMenu
                        x: (more.width - menuEntries.width) / 2
                        y: more.height + 4
                        padding: 0
                        background: Skin { name: "oskarel/MoreCalloutButtonSkinInnerClass0"; isContainer: true }

                        Column {
                            id: menuEntries
                            objectName: "moreMenu"
                            spacing: 0

                            FrameButton {
                                frame: root.frame; controlName: "polling"; width: 100; height: 40
                                description: qsTrId("Polling")
                                onClicked: { moreMenu.close(); root.frame.startVote() }
                            }
                            FrameButton {
                                frame: root.frame; controlName: "feedback"; width: 100; height: 40
                                description: qsTrId("Feedback")
                                onClicked: { moreMenu.close(); root.frame.feedbackButtonClickEventHandler() }
                            }
                            FrameButton {
                                frame: root.frame; controlName: "about"; width: 100; height: 40
                                description: qsTrId("About")
                                onClicked: { moreMenu.close(); root.frame.aboutButtonClickEventHandler() }
                            }
                        }
                    }
                }
                FrameButton {
                    frame: root.frame
                    controlName: "exit"
                    anchors.verticalCenter: parent.verticalCenter
                    description: qsTrId("Exit")
                    tip: qsTrId("Exit")
                    onClicked: root.frame.onLogOutHandle()
                }
                DesktopWindowButtons { frame: root.frame; height: root.titleHeight }
            }
        }
    }

    videoTitle: Row {
        leftPadding: 14
        spacing: 5

        Picture { anchors.verticalCenter: parent.verticalCenter; side: 16; name: "class/video_title_ico" }
        PlainText {
            objectName: "videoTitleLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("VideoTitle")
            color: "#3A4652"
            font.pixelSize: 12
        }
    }

    userListTitle: SkinnedPanel {
        skin: root.frame.skins.userListTitle || ""

        Row {
            anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
            spacing: 8

            Picture { anchors.verticalCenter: parent.verticalCenter; side: 16; name: "class/user_title_ico" }
            PlainText {
                objectName: "userListTitleTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: root.frame.userListTitleText
                color: "#3A4652"
                font.pixelSize: 12
            }
        }
        FrameButton {
            frame: root.frame
            controlName: "invite"
            anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            description: qsTrId("InviteTitle1")
            tip: qsTrId("InviteTitle1")
            onClicked: root.frame.inviteButtonClickEventHandler()
        }
    }

    bottomControls: Row {
        spacing: 18

        FrameButton {
            frame: root.frame
            controlName: "timing"
            anchors.verticalCenter: parent.verticalCenter
            width: root.frame.english ? 110 : 95
            height: 24
            text: root.frame.timingLabel
            mergesQuickClicks: true
            onClicked: root.frame.timingButtonClickEventHandler()
        }
        SidePanelVolumeButtons { frame: root.frame; anchors.verticalCenter: parent.verticalCenter }
        FrameButton {
            frame: root.frame
            controlName: "setting"
            anchors.verticalCenter: parent.verticalCenter
            description: qsTrId("Settings")
            tip: qsTrId("Settings")
            onClicked: root.frame.settingButtonClickEventHandler()
        }
        FrameButton {
            frame: root.frame
            controlName: "record"
            anchors.verticalCenter: parent.verticalCenter
            // A recording played back is no class to record.
            visible: !root.frame.recordPlayer && root.frame.shows.record === true
            description: qsTrId("Record")
            tip: qsTrId("Record")
            mergesQuickClicks: true
            onClicked: root.frame.recordButtonClickEvetHandler()
        }
        FrameButton {
            id: music
            frame: root.frame
            controlName: "backgroundMusicClass"
            anchors.verticalCenter: parent.verticalCenter
            description: qsTrId("BackgroundMusic")
            tip: qsTrId("BackgroundMusic")
            onClicked: root.frame.backgroundMusicButtonClickEventHandler(music.mapToItem(root.frame, 0, 0).x)
        }
    }
}
