import QtQuick
import Mirvala.Dialogs
import Mirvala.Toolkit

SkinnedButton {
    id: root

    required property RCCalloutToggleButton view

    skin: view.skin
    text: view.label
    selected: view.selected
    font.pixelSize: 13
    onClicked: view.click()

    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
