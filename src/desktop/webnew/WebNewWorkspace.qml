import QtQuick
import QtQuick.Layouts
import Mirvala.Desktop
import Mirvala.Toolkit

// The newer frames' sharing area: the shown group, or the video group when it holds the video, and the double click
// that folds the side columns.
SkinnedPanel {
    id: root

    required property RCMainFrameWebNew frame

    objectName: "viewsDataSharing"
    skin: root.frame.workspaceSkin
    // The grounds' places lie under the video group's cells, below the title bar while it shows.
    places: {
        const group = workspaceVideo.item;
        if (!group || group !== root.frame.videoGroup || !videoArea.visible)
            return [];
        const x = workspaceVideo.x;
        const y = workspaceVideo.y;
        return group.places.map(place => Qt.rect(place.x + x, place.y + y, place.width, place.height));
    }

    // Hears every click in the area, the groups' title bars included, and takes none from the board
    // or the pages: two clicks in quick succession fold the side columns.
    ClickWatcher {
        objectName: "workspaceTaps"
        anchors.fill: parent
        onClicked: if (!root.frame.noneSharing) root.frame.toggleDataShareGroupMax()

        ColumnLayout {
            id: videoArea
            anchors.fill: parent
            spacing: 0
            visible: root.frame.noneSharing || root.frame.swapped

            SkinnedPanel {
                objectName: "workspaceTitle"
                Layout.fillWidth: true
                Layout.preferredHeight: root.frame.toolBarNewHeight
                visible: root.frame.swapped
                skin: root.frame.skins.workspaceTitle || ""
            }
            Slot {
                id: workspaceVideo
                objectName: "workspaceVideo"
                Layout.fillWidth: true
                Layout.fillHeight: true
                item: root.frame.noneSharing || root.frame.swapped ? root.frame.videoGroup : null
            }
        }
        Slot {
            objectName: "shareContentArea"
            anchors.fill: parent
            visible: !root.frame.noneSharing && !root.frame.swapped
            item: root.frame.noneSharing || root.frame.swapped ? null : root.frame.shownGroup
        }
    }
}
