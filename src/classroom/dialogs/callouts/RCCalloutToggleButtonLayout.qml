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
    // A finger has no hover to come to the button with: its tap on a button whose callout is closed opens the
    // callout, as the pointer's coming would, and its next tap clicks, as the pointer's click over the open callout
    // does. Frames drawn while the finger rests may hover the button first; what counts is how it stood at the press.
    property bool fingerPress: false
    property bool openAtPress: false
    onDownChanged: if (down) { fingerPress = fingerDown; openAtPress = view.isDropDownOpen }
    onClicked: if (!fingerPress || openAtPress) view.click()
    onTapped: if (!openAtPress) view.rollOver()
    onHoveredChanged: if (hovered && !fingerDown) view.rollOver()
    // The keys come to the button as the pointer does: the focus that Tab brings opens the callout, and up and down
    // work what it holds.
    onVisualFocusChanged: if (visualFocus) view.rollOver()
    Keys.onUpPressed: view.stepByKey(1)
    Keys.onDownPressed: view.stepByKey(-1)

    // Beside the button: its callout takes the room above it.
    Tip {
        x: root.width + 6
        y: (root.height - implicitHeight) / 2
        visible: root.view.toolTip !== "" && root.hovered
        text: root.view.toolTip
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
