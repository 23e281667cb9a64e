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
