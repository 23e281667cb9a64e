import QtQuick
import Mirvala.Dialogs
import Mirvala.Toolkit

// How a group shows a bar's title toggle.
SkinnedButton {
    id: button

    required property RCTitleToggle toggle

    objectName: "titleButton"
    text: toggle ? toggle.label : ""
    selected: toggle ? toggle.selected : false
    onClicked: if (toggle) toggle.click()

    HoverHandler { cursorShape: button.toggle && button.toggle.hasHandCursor ? Qt.PointingHandCursor : Qt.ArrowCursor }
}
