import QtQuick
import QtQuick.Controls
import Mirvala.Toolkit
import Mirvala.Video

SkinnedPanel {
    id: root

    required property BottomInfoBar view
    readonly property real margin: 8 * view.unit

    skin: "video/CameraBottomBgSkin"
    implicitHeight: 25 * view.unit

    InfoBarLabel {
        id: name

        objectName: "userName"
        x: root.margin
        width: root.view.cutsName ? 50 : parent.width - 2 * root.margin - (time.visible ? time.width : 0)
        height: parent.height
        text: root.view.userName
        font.pixelSize: Math.round(12 * root.view.unit)

        HoverHandler { id: hover; enabled: root.view.cutsName }
        ToolTip {
            visible: hover.hovered
            contentItem: PlainText { text: name.text; font.pixelSize: 12 }
        }
    }
    InfoBarLabel {
        id: time

        objectName: "onStageTime"
        anchors { right: parent.right; rightMargin: root.margin }
        height: parent.height
        visible: root.view.showsTime
        text: root.view.onStageTime
        opacity: 0.8
        font.pixelSize: name.font.pixelSize
    }
}
