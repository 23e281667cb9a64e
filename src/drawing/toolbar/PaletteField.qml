import QtQuick
import QtQuick.Layouts
import Mirvala.Toolkit

// A titled field that unfolds its choices inside the menu, so that reaching for one never leaves the menu.
GridLayout {
    id: field

    required property string title
    required property string name
    property bool open: false
    // Shown in the closed field.
    default property alias display: slot.data
    // Made anew for every opening.
    property alias dropDown: popUp.sourceComponent

    columns: 2
    rowSpacing: 2
    onVisibleChanged: open = false

    PlainText { text: field.title; color: Theme.muted; font.pixelSize: 12; Layout.preferredWidth: 68 }
    SkinnedPanel {
        skin: "drawing/RCMenuDropDownListSkin"
        implicitHeight: 26
        Layout.fillWidth: true

        Item { id: slot; anchors { fill: parent; leftMargin: 8; rightMargin: 24 } }
        SkinnedButton {
            objectName: field.name
            anchors.fill: parent
            skin: "drawing/RCMenuDropDownButtonSkin"
            description: field.title
            onClicked: field.open = !field.open

            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
    Loader { id: popUp; active: field.open; visible: active; Layout.row: 1; Layout.column: 1; Layout.fillWidth: true }
}
