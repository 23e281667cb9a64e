import QtQuick
import Mirvala.Phone
import Mirvala.Toolkit

Item {
    id: root

    required property MobileTitleBar view

    implicitHeight: MobileAdapter.ShareTitleHeight + view.overhang

    Skin {
        objectName: "titleBar"
        y: (root.view.shownShare - 1) * height
        width: root.width
        height: root.height
        visible: root.view.shownShare > 0
        isContainer: true
        // Dimmed as one picture, so that the title keeps its contrast.
        layer.enabled: root.view.isFullScreen
        name: root.view.isFullScreen ? "mobile/MobileTitleBarFullScreenBgSkin" : "mobile/MobileTitleBarBgSkin"

        InputBarrier {
            anchors { fill: parent; topMargin: root.view.overhang }
            takesFingersBeneath: false

            SkinnedButton {
                objectName: "quit"
                width: parent.width / 4
                height: parent.height
                skin: "mobile/TitleBackButtonSkin"
                description: root.view.isOverVideo ? qsTrId("Back") : qsTrId("mobileLeaveOnly")
                onDownChanged: root.view.buttonDown(down)
                onClicked: root.view.tapQuit()

                Skin {
                    x: root.view.quitInset
                    anchors.verticalCenter: parent.verticalCenter
                    name: root.view.isOverVideo ? "mobile/MobileTitleBackButtonSkin" : "mobile/TitleQuitButtonSkin"
                    pressed: parent.down
                }
            }
            SkinnedButton {
                objectName: "title"
                anchors.centerIn: parent
                width: parent.width / 2
                height: parent.height
                skin: root.view.offersList ? "mobile/MobileTitleButtonWithIconSkin" : "mobile/MobileTitleButtonSkin"
                text: root.view.title
                color: "white"
                font.pixelSize: MobileAdapter.LiveItemFontSize1
                selected: root.view.isListOpen
                onDownChanged: root.view.buttonDown(down)
                onClicked: root.view.tapTitle()
            }
        }
    }
}
