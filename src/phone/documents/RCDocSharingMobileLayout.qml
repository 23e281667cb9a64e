import QtQuick
import Mirvala.Documents
import Mirvala.Phone
import Mirvala.Toolkit

GestureArea {
    id: root

    required property RCDocSharingMobile view

    RCDocSharingLayout {
        anchors.fill: parent
        view: root.view
        magnification: 1.25 * Theme.unit
    }
    Rectangle {
        objectName: "pageBadge"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.px(16) }
        width: pages.width + Theme.px(36)
        height: Theme.px(40)
        visible: root.view.pageText !== "" && root.view.problem === ""
        radius: height / 2
        color: Qt.alpha(Theme.night, 0.55)

        PlainText {
            id: pages
            anchors.centerIn: parent
            text: root.view.pageText
            color: "white"
            font.pixelSize: Theme.px(22)
        }
    }
}
