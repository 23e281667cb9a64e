import QtQuick
import QtQuick.Layouts
import Mirvala.Desktop
import Mirvala.Toolkit

PopupFrame {
    id: root

    required property RCChatPopWindow view

    popup: view
    implicitWidth: 300
    implicitHeight: 400
    bottomPadding: 0
    spacing: 0

    Slot {
        objectName: "chatPopContent"
        Layout.fillWidth: true
        Layout.fillHeight: true
        item: root.view.chat
    }
}
