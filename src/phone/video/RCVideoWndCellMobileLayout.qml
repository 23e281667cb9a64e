import QtQuick
import Mirvala.Phone
import Mirvala.Toolkit
import Mirvala.Video

RCVideoWndCellLayout {
    id: root

    SkinnedButton {
        objectName: "refresh"
        x: 5
        y: 5
        width: MobileAdapter.RefreshButtonSize
        height: width
        skin: "mobile/RefreshButton"
        description: qsTrId("video.refresh")
        onClicked: root.view.toRecontruction()
    }
}
