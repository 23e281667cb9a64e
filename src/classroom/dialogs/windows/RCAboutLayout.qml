import QtQuick
import QtQuick.Layouts
import Mirvala.Dialogs
import Mirvala.Toolkit

PopupFrame {
    id: root

    required property RCAbout view

    popup: view

    ColumnLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        spacing: 16

        Item { Layout.fillHeight: true }
        Repeater {
            model: root.view.lines

            PlainText {
                required property string modelData

                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: modelData
                color: "#666666"
                font.pixelSize: 14
            }
        }
        Item { Layout.fillHeight: true }
    }
}
