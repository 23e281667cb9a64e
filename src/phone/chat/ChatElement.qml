import QtQuick
import Mirvala.Phone
import Mirvala.Toolkit

// One element of the phone's chat: a time line, or a message in a bubble below its sender's name.
Item {
    id: root

    required property bool isTimeLine
    required property string words
    required property string sender
    required property bool isFromTeacher
    readonly property int margin: MobileAdapter.FrameTitleBackPadding

    objectName: isTimeLine ? "timeLine" : "message"
    implicitHeight: isTimeLine ? time.height : column.height

    PlainText {
        id: time
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.isTimeLine
        text: visible ? root.words : ""
        color: Theme.muted
        font.pixelSize: MobileAdapter.ChatMsgTimeFontSize
    }
    Avatar {
        id: avatar
        x: root.margin
        visible: !root.isTimeLine
        side: MobileAdapter.UserPicSize
        isTeacher: root.isFromTeacher
    }
    Column {
        id: column
        anchors { left: avatar.right; leftMargin: 16; right: parent.right; rightMargin: root.margin }
        visible: !root.isTimeLine
        spacing: MobileAdapter.ChatMsgGap

        PlainText {
            objectName: "sender"
            width: parent.width
            height: font.pixelSize
            text: root.sender
            color: Theme.muted
            font.pixelSize: MobileAdapter.ChatMsgNameFontSize
        }
        // As wide as its words, so that words written right to left, which start at its right edge, stay on the plate.
        PlainText {
            objectName: "bubble"
            width: Math.min(parent.width, implicitWidth)
            padding: Theme.px(14)
            leftPadding: Theme.px(22)
            rightPadding: Theme.px(22)
            text: root.words
            font.pixelSize: MobileAdapter.FontSize28In320Dpi
            wrapMode: Text.Wrap
            // A peer's 60,000 line breaks must not become a picture of that height.
            maximumLineCount: 150

            Skin {
                objectName: "plate"
                z: -1
                width: parent.width
                height: parent.height
                name: "mobile/MobileChatMsgLeftBodyButton"
            }
        }
    }
}
