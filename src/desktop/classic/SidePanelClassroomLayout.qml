import QtQuick
import QtQuick.Layouts
import Mirvala.Desktop
import Mirvala.Toolkit

// The title bar, the sharing area with the fixed right panel (video window above the participants), the bottom bar
// and the unread-chat badge. An edition fills the bars and the panel's titles; the video group has one place only.
Item {
    id: root

    required property RCMainFrameSidePanel frame
    property int titleHeight: frame.titleGroupHeight
    property bool titleShown: true
    property Component title
    property Component videoTitle
    property int videoTitleHeight: 32
    property int videoWindowHeight: 270
    property string videoWindowSkin
    property string rightPanelSkin
    property Component userListTitle
    property Component bottomControls

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Loader {
            objectName: "titleGroup"
            Layout.fillWidth: true
            Layout.preferredHeight: root.titleShown ? root.titleHeight : 0
            visible: root.titleShown
            sourceComponent: root.title
        }

        RowLayout {
            objectName: "middleGroup"
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            SkinnedPanel {
                objectName: "viewsDataSharing"
                Layout.fillWidth: true
                Layout.fillHeight: true
                skin: root.frame.workspaceSkin

                Slot {
                    objectName: "shareContentArea"
                    anchors.fill: parent
                    item: root.frame.swapped ? root.frame.videoGroup : root.frame.shownGroup
                }
            }
            SkinnedPanel {
                objectName: "panelRight"
                Layout.fillHeight: true
                Layout.preferredWidth: root.frame.rightPanelWidth
                clip: true
                skin: root.rightPanelSkin

                ColumnLayout {
                    anchors.fill: parent
                    spacing: 0

                    Loader {
                        objectName: "videoTitle"
                        Layout.fillWidth: true
                        Layout.preferredHeight: root.videoTitleHeight
                        sourceComponent: root.videoTitle
                    }
                    SkinnedPanel {
                        objectName: "videoWindow"
                        Layout.fillWidth: true
                        Layout.preferredHeight: root.videoWindowHeight
                        clip: true
                        skin: root.videoWindowSkin

                        Slot {
                            anchors.fill: parent
                            item: root.frame.swapped ? root.frame.shownGroup : root.frame.videoGroup
                        }
                    }
                    Loader {
                        objectName: "userListTitle"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 33
                        sourceComponent: root.userListTitle
                    }
                    Slot {
                        objectName: "userListPanel"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        item: root.frame.userListPanel
                    }
                }
            }
        }

        // The bottom bar: the control row at the left, the copyright at the right, over one background.
        SkinnedPanel {
            objectName: "bottomGroup"
            Layout.fillWidth: true
            Layout.preferredHeight: root.frame.bottomGroupHeight
            skin: root.frame.skins.bottomBg || ""

            Loader {
                objectName: "bottomControlBar"
                anchors { left: parent.left; leftMargin: root.frame.titlePaddingLeft; verticalCenter: parent.verticalCenter }
                sourceComponent: root.bottomControls
            }
            PlainText {
                objectName: "copyRightLabel"
                anchors { right: parent.right; rightMargin: 18; verticalCenter: parent.verticalCenter }
                width: Math.min(implicitWidth, 400)
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideLeft
                text: root.frame.copyright
                color: "#7F8B96"
                font.pixelSize: 12
            }
        }
    }

    // The unread-chat badge, outside the layout: dragged by the pointer, put back at every resize.
    Item {
        id: badge
        objectName: "chatMsgPop"
        x: root.frame.chatMsgPopPosition.x - root.x
        y: root.frame.chatMsgPopPosition.y - root.y
        width: 60
        height: 55
        visible: root.frame.shows.chatMsgPop === true

        SkinnedButton {
            objectName: "messageBg"
            anchors { top: parent.top; right: parent.right }
            skin: root.frame.skins.chatMsgPopupBg || ""
            description: qsTrId("Discussion")
        }
        SkinnedButton {
            objectName: "messageLabel"
            // A count too long for the circle widens it leftwards, keeping it on the badge at the window's edge.
            x: Math.min(35, badge.width - width)
            y: 0
            visible: root.frame.unreadMessages > 0
            skin: root.frame.skins.chatMsgPopupLabel || ""
            text: root.frame.unreadMessages
            color: "#ffffff"
            font.pixelSize: 11
        }
        // Presses anywhere on the badge drag it, in the frame's units, which a scaled-down classroom makes smaller
        // than the pointer's; a press and release is a click, dragged or not. The release on the badge decides: a
        // quick drag leaves the pointer outside the badge between moves, which takes away the area's own click.
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onPressed: (mouse) => root.frame.onChatMsgPopMouseDown(mapToItem(root.frame, mouse.x, mouse.y))
            onPositionChanged: (mouse) => root.frame.onChatMsgPopMouseMove(mapToItem(root.frame, mouse.x, mouse.y))
            onReleased: (mouse) => {
                root.frame.onChatMsgPopMouseUp()
                if (contains(Qt.point(mouse.x, mouse.y)))
                    root.frame.chatPopupClickEventHandler()
            }
            onCanceled: root.frame.onChatMsgPopMouseUp()
        }
    }
}
