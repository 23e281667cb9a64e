import QtQuick
import QtQuick.Templates as T

// A history that shows its newest row whenever one arrives or the list changes size.
ListView {
    function scrollToBottom() {
        positionViewAtEnd()
    }

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    onHeightChanged: Qt.callLater(scrollToBottom)
    // A new width wraps the rows anew, and they take their new heights only as the next frame is laid out: until the
    // reader moves the list, its end follows them.
    property bool holdsEnd: false
    onWidthChanged: {
        holdsEnd = true
        Qt.callLater(scrollToBottom)
    }
    onContentHeightChanged: if (holdsEnd) Qt.callLater(scrollToBottom)
    onMovementStarted: holdsEnd = false
    // A scroll bar moves the list without starting a movement of its own.
    readonly property T.ScrollBar scrollBar: T.ScrollBar.vertical
    Connections {
        target: scrollBar

        function onPressedChanged() {
            holdsEnd = false
        }
    }
    Accessible.role: Accessible.List

    // A full history loses a row for each that it gains, so its count says nothing.
    Connections {
        target: model

        function onRowsInserted() {
            Qt.callLater(scrollToBottom)
        }
    }
}
