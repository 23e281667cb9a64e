import QtQuick

// Keeps taps, the wheel and the hovering pointer from reaching what lies beneath a panel.
MouseArea {
    acceptedButtons: Qt.AllButtons
    hoverEnabled: true
    onWheel: wheel => wheel.accepted = true
}
