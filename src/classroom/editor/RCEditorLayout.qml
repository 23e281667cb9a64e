import QtQuick
import QtQuick.Layouts
import Mirvala.Editor
import Mirvala.Toolkit

Rectangle {
    id: root

    required property RCEditor view

    color: Theme.background

    ColumnLayout {
        anchors { fill: parent; margins: Theme.px(24) }
        spacing: Theme.px(16)

        RowLayout {
            PlainText { Layout.fillWidth: true; text: qsTrId("CoEditor"); font.bold: true }
            PlainText { objectName: "tooLong"; visible: root.view.tooLong; text: qsTrId("editorTooLong"); color: Theme.danger }
        }
        Shadow {
            Layout.fillWidth: true
            Layout.fillHeight: true
            blur: 5

            Slot {
                anchors.fill: parent
                item: root.view.rte
            }
        }
    }
}
