import QtQuick
import Mirvala.Phone
import Mirvala.Toolkit

ScreenPage {
    id: root

    required property VideoView view

    screen: view
    title: view.title
    titleShown: view.titleShown
    skin: "mobile/MobileScanViewBgSkin"

    Slot {
        objectName: "video_group"
        anchors.fill: parent
        item: root.view.video
    }
    Placard {
        visible: root.view.failed
        picture: "main/noNetwork"
        text: qsTrId("video.failed")
    }
}
