import QtQuick
import QtQuick.Layouts
import Mirvala.Toolkit

// A titled field whose choices open above the board, framed by the drop-down list skin.
GridLayout {
    id: field

    required property string title
    required property string name
    property alias open: box.open
    // Shown in the closed field.
    default property alias display: box.display
    // Made anew for every opening.
    property alias dropDown: box.list

    columns: 2
    rowSpacing: 2

    PlainText { text: field.title; color: Theme.muted; font.pixelSize: 12; Layout.preferredWidth: 68 }
    SkinnedDropDown {
        id: box
        objectName: field.name + "_field"
        buttonName: field.name
        skin: "drawing/RCMenuDropDownListSkin"
        buttonSkin: "drawing/RCMenuDropDownButtonSkin"
        description: field.title
        Layout.fillWidth: true
    }
}
