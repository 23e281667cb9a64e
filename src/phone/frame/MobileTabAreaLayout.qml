import QtQuick
import Mirvala.Phone
import Mirvala.Toolkit

Rectangle {
    id: root

    required property MobileTabArea view

    component TabTitle: SkinnedButton {
        width: parent.width / 3
        height: parent.height
        skin: "mobile/UserTabTitleBgSkin"
        color: selected ? "#3498DB" : "#333333"
        font.pixelSize: MobileAdapter.ShareTabTitleFontSize
        Accessible.role: Accessible.PageTab
    }

    color: Theme.surface

    Item {
        id: titles
        visible: root.view.showsTitles
        width: parent.width
        height: visible ? MobileAdapter.ShareTabTitleHeight : 0

        Hairline { width: parent.width; weight: Theme.px(2) }
        Hairline { width: parent.width; weight: Theme.px(2); anchors.bottom: parent.bottom }
        Row {
            anchors.fill: parent

            TabTitle {
                id: chatTab
                objectName: "chatTab"
                skin: "mobile/ChatTabTitleBgSkin"
                text: qsTrId("Discussion")
                selected: root.view.current === MobileTabArea.Discussion
                onClicked: root.view.select(MobileTabArea.Discussion)

                Rectangle {
                    objectName: "unreadBadge"
                    visible: root.view.unread > 0
                    x: Math.min((chatTab.width + chatTab.implicitWidth) / 2, chatTab.width - width / 2)
                    y: Theme.px(6)
                    width: Math.max(height, count.implicitWidth + height / 2)
                    height: MobileAdapter.ChatMsgHeight
                    radius: height / 2
                    color: Theme.danger

                    PlainText {
                        id: count
                        anchors.centerIn: parent
                        text: root.view.unread
                        color: "white"
                        font.pixelSize: MobileAdapter.ChatMsgPopFontSize
                    }
                }
            }
            TabTitle {
                objectName: "userTab"
                text: root.view.userTitle
                selected: root.view.current === MobileTabArea.Participants
                onClicked: root.view.select(MobileTabArea.Participants)
            }
            TabTitle {
                objectName: "videoTab"
                text: qsTrId("VideoCam")
                selected: root.view.current === MobileTabArea.Video
                onClicked: root.view.select(MobileTabArea.Video)
            }
        }
    }
    SkinnedPanel {
        objectName: "tabViewArea"
        anchors { fill: parent; topMargin: titles.height }
        clip: true
        skin: "P2P/RightPanelTabGroupBgSkin"

        Slot {
            anchors.fill: parent
            visible: root.view.current === MobileTabArea.Discussion
            item: root.view.chat
        }
        Slot {
            anchors.fill: parent
            visible: root.view.current === MobileTabArea.Participants
            item: root.view.userList
        }
        GestureArea {
            anchors.fill: parent
            visible: root.view.current === MobileTabArea.Video

            Placard {
                visible: !root.view.video
                picture: "main/noVideo"
                text: qsTrId("mobileBgTipNoVideo")
            }
            Slot {
                anchors.fill: parent
                item: root.view.video
            }
        }
    }
}
