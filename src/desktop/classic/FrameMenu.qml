import QtQuick
import QtQuick.Templates as T
import Mirvala.Toolkit

// A drop-down of the frame's title or bottom bar. It was placed for the window as it was when it opened, so it
// closes when the window changes size or is minimised, as a callout does, and when its button leaves the screen, as
// the classroom does behind an ended class. A press on its own button is left to the button, which closes the open
// menu, rather than closing it on the press for the click to open it again.
T.Popup {
    id: menu

    // A bare popup has no size of its own, and its ground is drawn at the size that it has.
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent
    // Opened outside the frame, it shrinks with it in a window that shows the frame scaled down.
    scale: parent && parent.Window.window ? parent.Window.window.screenScale ?? 1 : 1
    transformOrigin: T.Popup.TopLeft

    // The wheel does not scroll the lists and the chat beneath the open menu: it closes the menu.
    readonly property PopupWheelShade wheelShade: PopupWheelShade { popup: menu }
    readonly property PopupKeys keys: PopupKeys { popup: menu }

    Connections {
        target: menu.parent ? menu.parent.Window.window : null
        enabled: menu.opened
        function onWidthChanged() { menu.close() }
        function onHeightChanged() { menu.close() }
        function onVisibilityChanged(visibility) {
            if (visibility === Window.Minimized || visibility === Window.Hidden)
                menu.close()
        }
    }
    Connections {
        target: menu.parent
        enabled: menu.opened
        function onVisibleChanged() {
            if (!menu.parent.visible)
                menu.close()
        }
    }
}
