import QtQuick

// Keeps taps and the wheel from reaching what lies beneath a panel.
MouseArea {
    acceptedButtons: Qt.AllButtons
    onWheel: wheel => wheel.accepted = true
}
