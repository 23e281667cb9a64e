import QtQuick
import QtQuick.Layouts
import Mirvala.Dialogs
import Mirvala.Toolkit

PopupFrame {
    id: root

    required property RCClassNote view

    popup: view

    SkinnedPanel {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.leftMargin: 30
        Layout.rightMargin: 30
        skin: "shared/ClassNoteBgSkin"

        NoteArea {
            anchors { fill: parent; margins: 10 }
            objectNameOfText: "noteArea"
            accessibleName: qsTrId("ClassNote")
            text: root.view.note
            onTextChanged: root.view.note = text
        }
    }
    SkinnedButton {
        objectName: "saveButton"
        Layout.alignment: Qt.AlignHCenter
        Layout.rightMargin: 60
        Layout.preferredWidth: 120
        Layout.preferredHeight: 35
        skin: "shared/ClassNoteSaveButton"
        text: qsTrId("saveNote")
        font.pixelSize: 14
        onClicked: root.view.saveClassNoteClickHandler()

        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
}
