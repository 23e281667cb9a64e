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
    description: view.toolTip !== "" ? view.toolTip : text
    onClicked: view.click()
    onHoveredChanged: if (hovered) view.rollOver()

    // Beside the button: its callout takes the room above it.
    Tip {
        x: root.width + 6
        y: (root.height - implicitHeight) / 2
        visible: root.view.toolTip !== "" && root.hovered
        text: root.view.toolTip
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
