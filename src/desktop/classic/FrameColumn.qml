import QtQuick
import QtQuick.Layouts
import Mirvala.Desktop
import Mirvala.Toolkit

// A side column: the video view, the participant list (or the record list) and the chat, as the frame arranged it.
ColumnLayout {
    id: root

    required property RCMainFrameZivOr frame
    required property var contents

    spacing: 0

    // The video view: its bar with the speaker and the switch, above the window.
    ColumnLayout {
        objectName: "videoView"
        visible: root.contents.indexOf("video") >= 0
        Layout.fillWidth: true
        Layout.maximumHeight: root.frame.toolBarHeight + root.frame.videoWindowMaxHeight
        spacing: 0

        SkinnedPanel {
            objectName: "videoTitle"
            Layout.fillWidth: true
            Layout.preferredHeight: root.frame.toolBarHeight
            skin: root.frame.skins.videoTitle || ""

            Row {
                anchors { right: parent.right; rightMargin: 5; verticalCenter: parent.verticalCenter }
                spacing: 5
                FrameButton {
                    frame: root.frame
                    controlName: "speaker"
                    width: 20
                    tip: qsTrId("AudioSpeakerTooltip")
                    onClicked: root.frame.toggleSpeaker()
                }
                FrameButton {
                    frame: root.frame
                    controlName: "switchWorkspace"
                    tip: qsTrId("MainFrameSwitch")
                    onClicked: root.frame.switchWorkspaceButtonClickEventHandler()
                }
            }
        }
        SkinnedPanel {
            objectName: "videoWindow"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: root.frame.videoWindowMaxHeight
            Layout.maximumHeight: root.frame.videoWindowMaxHeight
            skin: root.frame.videoWindowSkin

            Slot {
                objectName: "videoWindowContent"
                anchors.fill: parent
                item: root.contents.indexOf("video") < 0 ? null
                      : root.frame.swapped ? root.frame.shownGroup : root.frame.videoGroup
            }
        }
    }

    // The participant list under its bar, or the record list in the record player.
    ColumnLayout {
        objectName: "userListView"
        visible: root.contents.indexOf("userList") >= 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.maximumHeight: root.frame.userListMaxHeight > 0 ? root.frame.toolBarHeight + root.frame.userListMaxHeight : -1
        spacing: 0

        SkinnedPanel {
            objectName: "userListTitle"
            Layout.fillWidth: true
            Layout.preferredHeight: root.frame.toolBarHeight
            skin: root.frame.skins.userListTitle || ""

            PlainText {
                objectName: "memberNum"
                x: 100
                width: 100
                height: parent.height
                text: root.frame.memberNum
                color: "white"
                font.pixelSize: 16
            }
            Row {
                anchors { right: parent.right; rightMargin: 5; verticalCenter: parent.verticalCenter }
                spacing: 5
                FrameButton {
                    frame: root.frame
                    controlName: "invite"
                    tip: qsTrId("InviteTitle1")
                    onClicked: root.frame.inviteButtonClickEventHandler()
                }
                FrameButton {
                    frame: root.frame
                    controlName: "handup"
                    width: 20
                    tip: qsTrId("HandUpToolTip")
                    mergesQuickClicks: true
                    onClicked: root.frame.toggleHand()
                }
                FrameButton {
                    frame: root.frame
                    controlName: "search"
                    tip: qsTrId("Search")
                    onClicked: root.frame.toggleSearch()
                }
            }
        }
        Slot {
            Layout.fillWidth: true
            Layout.fillHeight: true
            item: root.contents.indexOf("userList") >= 0 ? root.frame.userListPanel : null
        }
    }
    ColumnLayout {
        objectName: "recordListView"
        visible: root.contents.indexOf("recordList") >= 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        spacing: 0

        SkinnedPanel {
            objectName: "recordListTitle"
            Layout.fillWidth: true
            Layout.preferredHeight: root.frame.toolBarHeight
            skin: root.frame.skins.recordTitle || ""
        }
        Slot {
            Layout.fillWidth: true
            Layout.fillHeight: true
            item: parent.visible ? root.frame.recordList : null
        }
    }

    // The chat under its title bar.
    ColumnLayout {
        objectName: "chatView"
        visible: root.contents.indexOf("chat") >= 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        spacing: 0

        SkinnedPanel {
            objectName: "chatTitle"
            Layout.fillWidth: true
            Layout.preferredHeight: root.frame.toolBarHeight
            skin: root.frame.skins.chatTitle || ""

            FrameButton {
                frame: root.frame
                controlName: "seekHelp"
                anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
                tip: qsTrId("seekHelp")
                onClicked: root.frame.seekHelpButtonClickEventHandler()
            }
        }
        Slot {
            objectName: "chatContainer"
            Layout.fillWidth: true
            Layout.fillHeight: true
            item: root.contents.indexOf("chat") >= 0 ? root.frame.chatPanel : null
        }
    }
    // A column that holds only the video view keeps it at the top.
    Item {
        Layout.fillHeight: true
        visible: root.contents.length === 1 && root.contents[0] === "video"
    }
}
