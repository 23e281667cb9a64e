import QtQuick
import Mirvala.Toolkit
import Mirvala.Video

SkinnedPanel {
    id: root

    required property TopInfoBar view

    skin: "video/CameraUpBgSkin"
    implicitHeight: 20 * view.unit

    Row {
        anchors { right: parent.right; rightMargin: 6 * root.view.unit; verticalCenter: parent.verticalCenter }
        visible: root.view.showsDetails
        spacing: 4 * root.view.unit

        InfoBarLabel {
            objectName: "rate"
            height: signal.height
            text: root.view.info
            font.pixelSize: Math.round(10 * root.view.unit)
        }
        SkinnedPanel {
            id: signal

            objectName: "signal"
            width: 14 * root.view.unit
            height: width
            skin: root.view.signalSkin
        }
    }
}
