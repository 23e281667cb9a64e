import QtQuick
import QtQuick.Layouts
import Mirvala.Phone
import Mirvala.Toolkit

Rectangle {
    id: root

    required property RCUserListMobile view

    color: Theme.surface

    Rectangle {
        id: title
        objectName: "title"
        width: parent.width
        height: Theme.px(72)
        color: Theme.background

        RowLayout {
            anchors { fill: parent; leftMargin: MobileAdapter.FrameTitleBackPadding }
            spacing: Theme.px(16)

            Picture {
                Layout.preferredWidth: MobileAdapter.UserListPicSize
                name: "user/head"
                side: Theme.px(36)
            }
            PlainText {
                objectName: "userName"
                Layout.fillWidth: true
                text: root.view.userName
                font.pixelSize: Theme.px(25)
            }
            PlainText {
                objectName: "userNum"
                text: root.view.userNum
                color: Theme.muted
                font.pixelSize: Theme.px(25)
            }
            SkinnedButton {
                objectName: "logout"
                Layout.fillHeight: true
                skin: "mobile/MobileLogoutButtonSkin"
                text: qsTrId("mobileLeaveClass")
                font.pixelSize: Theme.px(25)
                onClicked: root.view.logout()
            }
        }
    }
    ListView {
        objectName: "list"
        anchors { left: parent.left; right: parent.right; top: title.bottom; bottom: parent.bottom }
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.view.rows
        Accessible.role: Accessible.List
        Accessible.name: root.view.userNum

        delegate: RCUserListMobileItemrenderer {
            width: ListView.view.width
            onClicked: root.view.tapRow(nodeId)
        }
    }
}
