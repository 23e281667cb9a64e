import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Mirvala.Phone
import Mirvala.Toolkit

// One participant in the phone's list. The whole row is one button.
T.AbstractButton {
    id: root

    required property int nodeId
    required property string caption
    required property color ink
    required property bool isTeacher
    required property bool endsStaff
    required property bool handUp
    required property bool cameraOpen
    required property bool micOpen

    objectName: "row"
    implicitHeight: MobileAdapter.UserItemHeight + (endsStaff ? gapArea.height : 0)
    Accessible.role: Accessible.ListItem
    Accessible.name: caption

    background: Rectangle {
        color: root.down ? Theme.accentLight : Theme.surface
    }

    RowLayout {
        id: userItem
        anchors { left: parent.left; right: parent.right; margins: MobileAdapter.FrameTitleBackPadding }
        height: MobileAdapter.UserItemHeight
        spacing: Theme.px(16)

        Avatar {
            side: MobileAdapter.UserListPicSize
            isTeacher: root.isTeacher
        }
        PlainText {
            id: name
            objectName: "userName"
            Layout.fillWidth: true
            text: root.caption
            color: root.ink
            font.pixelSize: MobileAdapter.UserItemFontSize
            elide: Text.ElideMiddle
        }
        Picture {
            objectName: "hand"
            visible: root.handUp
            name: "user/handup"
            side: Theme.px(48)
            Accessible.name: qsTrId("mobileHandRaised")
        }
        Skin {
            objectName: "camera"
            visible: root.cameraOpen
            name: "mobile/MobileCameraStatusButtonSkin"
            Accessible.name: qsTrId("mobileCameraOn")
        }
        Skin {
            objectName: "mic"
            visible: root.micOpen
            name: "mobile/MobileMicStatusButtonSkin"
            Accessible.name: qsTrId("mobileMicOn")
        }
        Skin {
            objectName: "downIcon"
            name: "mobile/MobileDownIconButtonSkin"
        }
    }
    Hairline {
        anchors { right: parent.right; bottom: userItem.bottom }
        width: root.endsStaff ? parent.width : parent.width - userItem.x - name.x
    }
    Rectangle {
        id: gapArea
        objectName: "gapArea"
        anchors.top: userItem.bottom
        visible: root.endsStaff
        width: parent.width
        height: 21
        color: Theme.background

        Hairline {
            objectName: "gapLine"
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }
}
