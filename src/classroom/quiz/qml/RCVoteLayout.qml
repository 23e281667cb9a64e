import QtQuick
import QtQuick.Layouts
import Mirvala.Toolkit
import Mirvala.Quiz

PopupFrame {
    id: root

    required property RCVote view

    popup: view
    spacing: 8
    bottomPadding: 10

    Slot {
        objectName: "voteContent"
        item: root.view.content
        Layout.alignment: Qt.AlignHCenter
        Layout.fillHeight: true
    }
}
