import QtQuick
import Mirvala.Drawing

// Phones make a toolbar for every tab and never show one, so nothing is built before it is needed.
Loader {
    id: root
    required property RCPalette view

    active: view.initialized
    sourceComponent: PaletteBar { view: root.view }
}
