import QtQuick
import Mirvala.Desktop
import Mirvala.Toolkit

// One of the frame's own controls, known by its name in the frame's shows, selects and skins.
SkinnedButton {
    id: button

    required property var frame
    required property string controlName
    property string tip
    /// The text that the button shows where there is room for it; a layout short of room may show only the icon.
    property string caption
    /// True while a menu of the button's own is open where its tip would stand.
    property bool menuOpen: false

    objectName: controlName
    visible: frame.shows[controlName] === true
    selected: frame.selects[controlName] === true
    skin: frame.skins[controlName] || ""
    font.pixelSize: 12
    description: tip !== "" ? tip : text

    Tip {
        visible: button.tip !== "" && button.hovered && !button.menuOpen
        text: button.tip
    }

    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
