import QtQuick
import Mirvala.Drawing
import Mirvala.Toolkit

// Shows the toolbar's button of that name.
SkinnedButton {
    id: button

    required property RCPalette view
    required property string name
    // The skin that it wears unless the toolbar's owner has chosen another.
    required property string look
    // Whether the user's role has this button.
    property bool offered: true
    property bool showsTip: false
    readonly property PaletteButton model: view.control(name)

    objectName: name
    skin: model.skin || look
    text: model.label || model.title
    description: model.title
    selected: model.selected
    mergesQuickClicks: model.mergesQuickClicks
    visible: offered && model.includeInLayout
    enabled: model.visible
    opacity: model.visible ? 1 : 0

    onClicked: model.click()
    // What the pointer's coming does, a finger's tap does after its click: a hover while it rests would do it before,
    // and the document list button would open its list and then close it with the click.
    onHoveredChanged: if (hovered && !fingerDown) model.enter()
    onTapped: model.tap()

    HoverHandler { cursorShape: Qt.PointingHandCursor }

    Tip {
        visible: button.showsTip && button.hovered
        text: button.description
        delay: 600
    }
}
