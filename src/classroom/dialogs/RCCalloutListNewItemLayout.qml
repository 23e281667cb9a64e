import QtQuick
import QtQuick.Layouts
import Mirvala.Dialogs
import Mirvala.Toolkit

SkinnedButton {
    id: root

    required property RCCalloutListNewItem view

    objectName: "newButton"
    implicitHeight: view.fontSize * 2.6
    skin: view.buttonSkin
    description: view.title
    onClicked: view.choose()

    RowLayout {
        anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
        spacing: 8

        SkinnedPanel {
            implicitWidth: 20
            implicitHeight: 20
            skin: "shared/CalloutListPlusIconSkin"
        }
        PlainText {
            Layout.fillWidth: true
            text: root.view.title
            color: Qt.color(qsTrId("DefaultTextColor"))
            font.pixelSize: root.view.fontSize
        }
    }
}
