import QtQuick
import QtQuick.Layouts
import Mirvala.Toolkit
import Mirvala.Quiz

PopupFrame {
    id: root

    required property RCVote view

    // The editor fills all of its popup below the title bar; the result view has a margin round it.
    readonly property bool editing: view.currView === "editor"

    popup: view
    spacing: editing ? 0 : 8
    bottomPadding: editing ? 2 : 10

    Slot {
        objectName: "voteContent"
        item: root.view.content
        Layout.alignment: Qt.AlignHCenter
        Layout.fillHeight: true
    }
}
