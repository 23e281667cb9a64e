import QtQuick
import QtQuick.Controls
import Mirvala.Chat
import Mirvala.Toolkit

// The drop-down of a chat panel's addressees.
ComboBox {
    id: control

    required property RCChat view
    property color textColor: Theme.text

    implicitWidth: 80
    implicitHeight: 20
    padding: 0
    rightPadding: 16
    model: view.addressees
    displayText: view.addressees[view.addresseeIndex] ?? ""
    Accessible.name: qsTrId("SpeakTo")
    onActivated: index => view.chooseAddressee(index)
    popup.onVisibleChanged: view.userListClickHandler(popup.visible)

    background: Rectangle {
        color: Theme.surface
        border.color: Theme.line
    }
    indicator: Picture {
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        name: "glyph:arrow_drop_down"
        color: Theme.muted
        side: 16
    }
    contentItem: PlainText {
        leftPadding: 4
        text: control.displayText
        color: control.textColor
        font.pixelSize: 12
    }
    delegate: ItemDelegate {
        required property string modelData
        required property int index

        objectName: "addressee"
        width: control.width
        height: 24
        padding: 4
        highlighted: index === control.view.addresseeIndex

        contentItem: PlainText {
            text: modelData
            font.pixelSize: 12
        }
    }
}
