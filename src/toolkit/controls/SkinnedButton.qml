import QtQuick
import Mirvala.Toolkit

// A push, toggle or radio button. A click never changes `selected`: the view decides, and the layout binds it.
ButtonArea {
    id: control

    property alias skin: look.name
    property bool selected: false
    // The colour of the label, and of other layers, where the skin leaves it to the control.
    property alias color: look.color
    // Tints a skin whose row takes its chrome colour from the control.
    property alias chromeColor: look.chromeColor
    // What a screen reader says; a button without text needs one.
    property string description: text

    implicitWidth: look.implicitWidth
    implicitHeight: look.implicitHeight
    Accessible.role: Accessible.Button
    Accessible.name: description
    Accessible.checked: selected
    Accessible.onPressAction: clicked()

    Skin {
        id: look
        anchors.fill: parent
        hovered: control.hovered || control.visualFocus
        pressed: control.down
        selected: control.selected
        label: control.text
        description: control.description
        fontSize: control.font.pixelSize
    }
}
