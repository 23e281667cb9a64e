import QtQuick
import Mirvala.SharingGroups
import Mirvala.Toolkit

RCSharingGroupZivOrLayout {
    id: root

    readonly property bool compact: view.compactEmptyState

    Item {
        objectName: "newFileStrip"
        width: parent.width
        height: root.view.stripInLayout ? root.view.stripHeight : 0
        visible: root.view.hasStrip && root.view.stripInLayout
        opacity: root.view.stripOpacity

        SkinnedButton {
            objectName: "newFileButton"
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            visible: root.view.hasEmptyState && root.view.newFileButtonShown
            skin: "webNew/NewFlieButtonSkin"
            description: qsTrId("NewFile")
            onClicked: root.view.newFlieClickHandler()

            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
        Hairline { objectName: "newFileRule"; anchors.bottom: parent.bottom; width: parent.width }
    }
    Item {
        id: empty
        objectName: "noSharing"
        // Shrunk for the one-channel video window, it stays in the middle so that its picture shows whole.
        x: (parent.width - width) / 2
        width: parent.width * (root.compact ? 0.4 : 1)
        height: visible ? (root.height - root.view.titleBarHeight * root.view.titleBarTakesRoom
                           - root.view.stripHeight * root.view.stripInLayout) * (root.compact ? 0.4 : 1) : 0
        visible: root.view.emptyStateShown

        Column {
            y: root.compact ? 30 : 133
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: root.compact ? 20 : 29

            Picture {
                objectName: "noSharingPicture"
                anchors.horizontalCenter: parent.horizontalCenter
                name: "webNew/noFileSharing"
                width: root.compact ? 120 : Math.max(48, Math.min(200, empty.width * 0.9, empty.height * 0.9 - 133 - 70))
                height: width
            }
            // In the small video window the tip takes more than one line rather than run past its edges.
            PlainText {
                objectName: "noSharingTip"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, Math.max(0, empty.width - 20))
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                text: qsTrId("noFileSharingTip")
                color: "#97999D"
                font.pixelSize: 16
            }
        }
    }
}
