import QtQuick
import Mirvala.Toolkit

// One option cell of a card: a framed letter or number, a blank, or a fixed answer. The delete button shows while
// the pointer is over the cell, while the keys are on its card, and after a finger's tap on the cell until the next:
// neither keys nor a finger bring a hover.
Item {
    id: cell

    property string optionText
    property bool isBlank: false
    property bool fixed: false
    property bool deletable: !fixed
    property bool keysOnCard: false
    property bool fingerShows: false
    property alias answer: input.text
    signal deleteClicked()

    width: fixed ? 95 : (isBlank ? 85 : 50)
    height: fixed ? 36 : 50

    HoverHandler { id: hover }
    TapHandler {
        acceptedDevices: PointerDevice.TouchScreen
        onTapped: cell.fingerShows = !cell.fingerShows
    }

    SkinnedPanel {
        objectName: "optionBox"
        visible: !cell.isBlank
        width: cell.fixed ? 95 : 36
        height: 36
        anchors.bottom: parent.bottom
        skin: "shared/VoteOptionBoxSkin"

        PlainText {
            anchors.centerIn: parent
            width: parent.width - 8
            horizontalAlignment: Text.AlignHCenter
            text: cell.optionText
            font.pixelSize: cell.fixed ? 13 : 16
            font.bold: !cell.fixed
            // A long fixed answer ("Not understood") gets smaller rather than cut.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
        }
    }
    SkinnedPanel {
        visible: cell.isBlank
        width: 70
        height: 36
        anchors.bottom: parent.bottom
        skin: "shared/VoteOptionBoxSkin"

        InputField {
            id: input
            objectName: "blank"
            anchors { fill: parent; leftMargin: 6; rightMargin: 6 }
            placeholderText: qsTrId("voteFillPrompt")
            font.pixelSize: 13
            Accessible.name: qsTrId("voteFillPrompt")
        }
    }
    SkinnedButton {
        objectName: "deleteButton"
        visible: cell.deletable && (hover.hovered || cell.keysOnCard || cell.fingerShows)
        x: (cell.isBlank ? 70 : 36) - width / 2
        y: 14 - height / 2
        width: 16
        height: 16
        skin: "shared/VoteDeleteButtonSkin"
        description: qsTrId("Close")
        onClicked: cell.deleteClicked()
    }
}
