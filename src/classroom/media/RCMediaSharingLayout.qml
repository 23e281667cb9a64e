import QtQuick
import Mirvala.Media
import Mirvala.Toolkit

Rectangle {
    id: root

    required property RCMediaSharing view
    readonly property bool failed: view.errorText !== ""

    color: Theme.night

    Slot {
        anchors.fill: parent
        visible: !root.failed
        item: root.view.player
    }
    Column {
        anchors.centerIn: parent
        width: parent.width - Theme.px(96)
        spacing: Theme.px(20)
        visible: label.text !== ""

        Picture {
            anchors.horizontalCenter: parent.horizontalCenter
            name: root.failed ? "glyph:error_outline" : "glyph:ondemand_video"
            side: Theme.px(96)
            color: root.failed ? Theme.warning : label.color
        }
        PlainText {
            id: label
            objectName: root.failed ? "mediaError" : "uploadProcess"
            width: parent.width
            text: root.view.errorText || root.view.uploadProcessText
            color: Qt.color(qsTrId("DefaultTextColorDisabled"))
            font.pixelSize: Math.max(22, Theme.px(28))
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.px(480)
            height: Theme.px(8)
            radius: height / 2
            visible: root.view.uploadPercent >= 0
            color: "#33FFFFFF"

            Rectangle {
                width: parent.width * root.view.uploadPercent / 100
                height: parent.height
                radius: parent.radius
                color: Theme.accent
            }
        }
    }
}
