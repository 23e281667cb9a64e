import QtQuick
import Mirvala.Desktop
import Mirvala.Toolkit

// One black box of fixed size in the middle of the window. From the bottom up: the chat under the column's top,
// the video pane, the document pane, and the change button. The frame moves and sizes the two panes.
Item {
    id: root

    required property RCMainFrameLive frame

    Rectangle {
        objectName: "mainBorderContainer"
        anchors.centerIn: parent
        width: root.frame.leftPanelWidth + root.frame.rightPanelWidth
        height: root.frame.panelHeight
        color: "black"

        Slot {
            objectName: "chatContainer"
            x: root.frame.leftPanelWidth
            y: root.frame.rightPanelHeightUp
            width: root.frame.rightPanelWidth
            height: root.frame.rightPanelHeightDown
            item: root.frame.chatPanel
        }
        Item {
            objectName: "panelLeft"
            x: root.frame.panelLeftX
            width: root.frame.panelLeftSize.width
            height: root.frame.panelLeftSize.height

            // The group lays the cameras after the presenter's below its box, past the pane: they would lie over
            // the chat, or under the box once the video is the large pane.
            SkinnedPanel {
                objectName: "videoWindow"
                width: root.frame.videoWindowSize.width
                height: root.frame.videoWindowSize.height
                clip: true
                skin: root.frame.videoWindowSkin

                Slot {
                    objectName: "videoWindowContent"
                    anchors.fill: parent
                    item: root.frame.videoGroup
                }
            }
        }
        SkinnedPanel {
            objectName: "docView"
            x: root.frame.docViewX
            width: root.frame.docViewSize.width
            height: root.frame.docViewSize.height
            clip: true
            skin: root.frame.workspaceSkin

            Slot {
                objectName: "shareContentArea"
                width: root.frame.shareContentAreaSize.width
                height: root.frame.shareContentAreaSize.height
                item: root.frame.shownGroup
            }
        }
        SkinnedButton {
            objectName: "changeButton"
            x: 656
            y: 110
            skin: "live/LiveChangeLayoutButtonSkin"
            description: qsTrId("MainFrameSwitch")
            onClicked: root.frame.onExchangePlace()

            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}
