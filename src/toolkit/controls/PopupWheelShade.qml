import QtQuick
import QtQuick.Templates as T

// Lies over the window while its popup is open. A wheel outside the popup closes it, as a press there does, and goes
// no further: let through, it would scroll what lies beneath while the popup still hangs over it, or carry away the
// row that the popup hangs from. Presses and the hovering pointer pass on; a wheel over the popup stays with it.
MouseArea {
    required property T.Popup popup
    // In the overlay only while the popup is open: an overlay that holds any item is shown, and takes the presses
    // meant for the window beneath it.
    parent: popup.visible ? popup.T.Overlay.overlay : null
    anchors.fill: parent
    z: -1
    visible: popup.visible
    acceptedButtons: Qt.NoButton
    onWheel: wheel => popup.close()
}
