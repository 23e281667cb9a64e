import QtQuick
import QtQuick.Templates as T

// The popup of Qt's plain style, in its sizes and colours, without loading its style.
T.Popup {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    padding: 12
    // Opened outside the screen, it shrinks with it in a window that shows the screen scaled down.
    scale: parent && parent.Window.window ? parent.Window.window.screenScale ?? 1 : 1
    transformOrigin: T.Popup.TopLeft

    background: Rectangle {
        color: "#ffffff"
        border.color: "#353637"
    }

    T.Overlay.modal: Rectangle {
        color: "#8028282a"
    }

    T.Overlay.modeless: Rectangle {
        color: "#1f28282a"
    }
}
