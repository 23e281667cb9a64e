import QtQuick
import Mirvala.Toolkit
import Mirvala.Video

SkinnedPanel {
    id: root

    required property BottomInfoBar view
    readonly property real margin: 8 * view.unit
    readonly property real gap: margin / 2
    // Over a narrow picture the time on stage gives way to the name rather than run over it.
    readonly property bool roomForTime: width - 2 * margin - gap - time.implicitWidth
                                        >= Math.min(name.implicitWidth, 50 * view.unit)
    readonly property real roomForName: Math.max(0, width - 2 * margin - (time.visible ? time.width + gap : 0))

    skin: "video/CameraBottomBgSkin"
    implicitHeight: 25 * view.unit

    InfoBarLabel {
        id: name

        objectName: "userName"
        x: root.margin
        width: root.view.cutsName ? Math.min(50, root.roomForName) : root.roomForName
        height: parent.height
        text: root.view.userName
        font.pixelSize: Math.round(12 * root.view.unit)

        HoverHandler { id: hover; enabled: root.view.cutsName }
        Tip { visible: hover.hovered; text: name.text }
    }
    InfoBarLabel {
        id: time

        objectName: "onStageTime"
        anchors { right: parent.right; rightMargin: root.margin }
        height: parent.height
        visible: root.view.showsTime && root.roomForTime
        text: root.view.onStageTime
        opacity: 0.8
        font.pixelSize: name.font.pixelSize
    }
}
