import QtQuick
import QtQuick.Layouts
import Mirvala.Documents
import Mirvala.Toolkit

PopupFrame {
    id: root

    required property PrintRangeDialog view

    popup: view
    spacing: 14

    PlainText {
        Layout.preferredWidth: 260
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        text: root.view.validated ? qsTrId("docPrintRange") : qsTrId("docPrintRangeWrong")
        color: root.view.validated ? Theme.text : Theme.danger
        font.pixelSize: 14
        wrapMode: Text.Wrap
    }
    InputField {
        id: range
        objectName: "PrintRange"
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: 260
        implicitHeight: 30
        padding: 6
        skin: "documents/FieldSkin"
        font.pixelSize: 14
        placeholderText: qsTrId("docPrintAll")
        onAccepted: root.view.confirm(text)
    }
    SkinnedButton {
        objectName: "bttnPrint"
        Layout.alignment: Qt.AlignHCenter
        skin: "toolkit/DialogDefaultButton"
        text: qsTrId("docPrint")
        onClicked: root.view.confirm(range.text)
    }
}
