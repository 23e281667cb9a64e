import QtQuick
import Mirvala.Toolkit

// Keeps taps, the wheel, the hovering pointer and every finger from reaching what lies beneath a panel.
MouseArea {
    acceptedButtons: Qt.AllButtons
    hoverEnabled: true
    onWheel: wheel => wheel.accepted = true

    // The first child, so that the panel's own controls lie above it.
    FingerSink { anchors.fill: parent }
}
