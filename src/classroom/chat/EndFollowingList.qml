import QtQuick

// A history that shows its newest row whenever one arrives or the list changes size.
ListView {
    function scrollToBottom() {
        positionViewAtEnd()
    }

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    onHeightChanged: Qt.callLater(scrollToBottom)
    Accessible.role: Accessible.List

    // A full history loses a row for each that it gains, so its count says nothing.
    Connections {
        target: model

        function onRowsInserted() {
            Qt.callLater(scrollToBottom)
        }
    }
}
