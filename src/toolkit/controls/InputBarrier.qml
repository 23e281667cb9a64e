import QtQuick
import Mirvala.Toolkit

// Keeps taps, the wheel, the hovering pointer and every finger from reaching what lies beneath a panel.
MouseArea {
    // A panel takes the fingers already down beneath it; a bar that stays beside the content or comes up by itself
    // leaves them to the stroke or pinch they are making.
    property alias takesFingersBeneath: sink.takesFingersBeneath

    acceptedButtons: Qt.AllButtons
    hoverEnabled: true
    onWheel: wheel => wheel.accepted = true

    // The first child, so that the panel's own controls lie above it.
    FingerSink { id: sink; anchors.fill: parent }
}
