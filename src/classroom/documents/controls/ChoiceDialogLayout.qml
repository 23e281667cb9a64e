import QtQuick
import QtQuick.Layouts
import Mirvala.Documents
import Mirvala.Toolkit

PopupFrame {
    id: root

    required property ChoiceDialog view

    popup: view

    PlainText {
        objectName: "message"
        Layout.preferredWidth: 300
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        text: root.view.message
        font.pixelSize: 14
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
    Row {
        Layout.alignment: Qt.AlignHCenter
        spacing: 16

        Repeater {
            model: root.view.labels

            SkinnedButton {
                required property int index
                required property string modelData

                objectName: root.view.names[index]
                skin: index < root.view.labels.length - 1 ? "toolkit/DialogButton"
                    : root.view.isMobile ? "toolkit/DialogAccentButton" : "toolkit/DialogDefaultButton"
                text: modelData
                onClicked: root.view.choose(index)
            }
        }
    }
}
