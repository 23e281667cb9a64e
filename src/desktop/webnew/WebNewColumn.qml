import QtQuick
import QtQuick.Layouts
import Mirvala.Desktop
import Mirvala.Toolkit

// A side panel of the newer frame: video view, participant list (or record list) and chat, as the frame arranged it.
ColumnLayout {
    id: root

    required property RCMainFrameWebNew frame
    required property var contents
    property string chatIcon: "webNew/chatIcon"
    /// A line around the chat, where the edition draws one.
    property color chatBorderColor: "transparent"
    /// The record list goes above or below the chat, as the frame listed it.
    readonly property bool recordListLast: contents.indexOf("chat") >= 0 &&
                                           contents.indexOf("recordList") > contents.indexOf("chat")

    spacing: 0

    ColumnLayout {
        objectName: "videoView"
        visible: root.contents.indexOf("video") >= 0
        Layout.fillWidth: true
        Layout.maximumHeight: 31 + root.frame.videoWindowMaxHeight
        spacing: 0

        SkinnedPanel {
            objectName: "videoTitle"
            Layout.fillWidth: true
            Layout.preferredHeight: 31
            skin: root.frame.skins.videoTitle || ""

            Row {
                anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
                spacing: 12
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
            // The group fills the window, so its places are the window's.
            places: videoContent.item && videoContent.item === root.frame.videoGroup ? videoContent.item.places : []

            Slot {
                id: videoContent
                objectName: "videoWindowContent"
                anchors.fill: parent
                item: root.contents.indexOf("video") < 0 ? null
                      : root.frame.swapped ? root.frame.shownGroup : root.frame.videoGroup
            }
        }
    }

    ColumnLayout {
        objectName: "userListView"
        visible: root.contents.indexOf("userList") >= 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.maximumHeight: root.frame.userListMaxHeight > 0 ? 30 + root.frame.userListMaxHeight : -1
        spacing: 0

        SkinnedPanel {
            objectName: "userListTitle"
            Layout.fillWidth: true
            Layout.preferredHeight: 30
            skin: "webNew/PanelTitleBgSkin"

            RowLayout {
                anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
                spacing: 10

                Row {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 8
                    Picture { anchors.verticalCenter: parent.verticalCenter; side: 17; name: "webNew/userListIcon" }
                    PlainText {
                        objectName: "memberNum"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 100
                        text: root.frame.userCountText
                        color: "#6B7078"
                        font.pixelSize: 12
                    }
                }
                FrameButton {
                    frame: root.frame
                    controlName: "invite"
                    tip: qsTrId("InviteTitle1")
                    onClicked: root.frame.inviteButtonClickEventHandler()
                }
                FrameButton {
                    frame: root.frame
                    controlName: "handup"
                    Layout.preferredWidth: 20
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
        visible: root.contents.indexOf("recordList") >= 0 && !root.recordListLast
        Layout.fillWidth: true
        Layout.fillHeight: true
        spacing: 0

        SkinnedPanel {
            objectName: "recordListTitle"
            Layout.fillWidth: true
            Layout.preferredHeight: root.frame.toolBarHeight
            skin: root.frame.skins.recordTitle || ""
            // A recorded class lists its own recordings; a live one, the recordings it may replay.
            label: qsTrId(root.frame.recordPlayer ? "meetingRecord" : "ShamLive")
        }
        Slot {
            Layout.fillWidth: true
            Layout.fillHeight: true
            item: parent.visible ? root.frame.recordList : null
        }
    }

    ColumnLayout {
        objectName: "chatView"
        visible: root.contents.indexOf("chat") >= 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        // Sharing the column with the record list below it, the chat takes half, not all that its panel asks for.
        Layout.preferredHeight: root.recordListLast ? 1 : -1
        spacing: 0

        SkinnedPanel {
            objectName: "chatTitle"
            Layout.fillWidth: true
            Layout.preferredHeight: 30
            skin: "webNew/PanelTitleBgSkin"

            Row {
                anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
                spacing: 8
                Picture { objectName: "chatIcon"; anchors.verticalCenter: parent.verticalCenter; side: 17; name: root.chatIcon }
                PlainText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("titleChat")
                    color: "#6B7078"
                    font.pixelSize: 12
                }
            }
            FrameButton {
                frame: root.frame
                controlName: "seekHelp"
                anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
                tip: qsTrId("seekHelp")
                onClicked: root.frame.seekHelpButtonClickEventHandler()
            }
        }
        SkinnedPanel {
            Layout.fillWidth: true
            Layout.fillHeight: true
            skin: "webNew/ChatContainerBgSkin"

            Slot {
                objectName: "chatContainer"
                anchors { fill: parent; margins: 1 }
                item: root.contents.indexOf("chat") >= 0 ? root.frame.chatPanel : null
            }
            Rectangle {
                objectName: "chatBorder"
                anchors.fill: parent
                visible: root.chatBorderColor.a > 0
                color: "transparent"
                border.color: root.chatBorderColor
            }
        }
    }
    ColumnLayout {
        objectName: "recordListView"
        visible: root.recordListLast
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredHeight: 1
        spacing: 0

        SkinnedPanel {
            objectName: "recordListTitle"
            Layout.fillWidth: true
            Layout.preferredHeight: root.frame.toolBarHeight
            skin: root.frame.skins.recordTitle || ""
            label: qsTrId(root.frame.recordPlayer ? "meetingRecord" : "ShamLive")
        }
        Slot {
            Layout.fillWidth: true
            Layout.fillHeight: true
            item: parent.visible ? root.frame.recordList : null
        }
    }
    Item {
        Layout.fillHeight: true
        visible: root.contents.length === 1 && root.contents[0] === "video"
    }
}
