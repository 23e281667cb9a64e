import QtQuick
import Mirvala.Desktop
import Mirvala.Toolkit

// The unread-chat badge in the bottom right corner of the classroom.
Item {
    id: badge

    required property RCMainFrameWebNew frame
    readonly property Item host: parent

    objectName: "chatMsgPop"
    x: host.width - 60
    y: host.height - 55 - 50
    width: 60
    height: 55
    visible: badge.frame.shows.chatMsgPop === true

    SkinnedButton {
        objectName: "messageBg"
        anchors { top: parent.top; right: parent.right }
        skin: badge.frame.skins.chatMsgPopupBg || ""
        description: qsTrId("Discussion")
        onClicked: badge.frame.openUnreadChat()
    }
    SkinnedButton {
        objectName: "messageLabel"
        x: 0
        y: 2
        skin: badge.frame.skins.chatMsgPopupLabel || ""
        text: badge.frame.unreadMessages
        color: "#ffffff"
        font.pixelSize: 12
        onClicked: badge.frame.openUnreadChat()
    }
}
