import QtQuick
import QtQuick.Templates as T

// Takes the keys into a menu while it is open and gives them back where they were when it closes. A menu opened
// with Space on its button would otherwise leave the keys on the button: Tab would pass its entries by and Escape
// would not close it. Qt hands the keys of a closed popup to the window's root, where typing goes nowhere.
QtObject {
    required property T.Popup popup

    property Item focusBefore: null

    Component.onCompleted: popup.focus = true

    readonly property Connections watch: Connections {
        target: popup

        function onAboutToShow() {
            const window = popup.parent ? popup.parent.Window.window : null
            focusBefore = window ? window.activeFocusItem : null
        }
        // A dialog that an entry opens takes the keys after this, and so does a field pressed beside the menu.
        function onClosed() {
            const window = focusBefore ? focusBefore.Window.window : null
            if (window && (!window.activeFocusItem || window.activeFocusItem === window.contentItem))
                focusBefore.forceActiveFocus(Qt.PopupFocusReason)
            focusBefore = null
        }
    }
}
