import QtQuick
import Mirvala.Toolkit

// The grid of recordings that a host may replay as live: a header row over rows on alternating backgrounds, with
// hover, caret and selection indicators. The border itself is never drawn; a visible border only insets the rows.
// Tab brings the keyboard's caret into the rows: the arrows, the page keys, Home and End move it, and Return or Space
// chooses its row, as a click does. The caret moving chooses nothing: each choice loads a recording.
Item {
    id: grid

    // [{role, title, width}]; a width of 0 takes what is left.
    property var columns: []
    property alias model: rows.model
    property int currentIndex: -1
    property var alternatingRowColors: []
    property color selectionColor: "#D6EAF8"
    property color rollOverColor: "#EBF5FB"
    property color caretColor: Theme.accent
    property color borderColor: "#CACECF"
    property real borderAlpha: 1
    property bool borderVisible: true
    property color contentBackgroundColor: "white"
    property real contentBackgroundAlpha: 1
    property int rowHeight: 26
    property int headerHeight: 26
    // Room below the last row, into which the rows scroll up from under whatever lies over the grid's foot.
    property int footRoom: 0
    // The row that the keyboard's caret is on.
    property int caretIndex: -1
    signal rowChosen(int row)

    readonly property int inset: borderVisible ? 1 : 0

    implicitWidth: 89
    implicitHeight: 84
    opacity: enabled ? 1 : 0.5

    function widthOf(column) {
        if (column.width > 0)
            return column.width
        let rest = width - 2 * inset
        for (const other of columns)
            rest -= other.width
        return Math.max(rest, 30)
    }
    // A row on its way out has the index -1 while its bindings are still live.
    function rowColor(row) {
        const colors = alternatingRowColors
        return colors && colors.length > 0 && row >= 0 ? colors[row % colors.length] : "white"
    }

    Rectangle {
        objectName: "background"
        anchors { fill: parent; margins: grid.inset }
        color: Qt.alpha(grid.contentBackgroundColor, grid.contentBackgroundAlpha)
    }
    Row {
        id: header
        objectName: "header"
        x: grid.inset
        y: grid.inset
        height: grid.headerHeight
        Repeater {
            model: grid.columns
            Rectangle {
                width: grid.widthOf(modelData)
                height: header.height
                color: "#F4F6F7"
                PlainText {
                    anchors { fill: parent; leftMargin: 6; rightMargin: 4 }
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    font.bold: true
                    color: Theme.text
                    text: modelData.title
                }
                Hairline { anchors.right: parent.right; vertical: true; height: parent.height; color: grid.borderColor }
            }
        }
    }
    Hairline {
        id: headerSeparator
        objectName: "headerSeparator"
        x: grid.inset
        y: header.y + header.height
        width: grid.width - 2 * grid.inset
        color: grid.borderColor
    }
    ListView {
        id: rows
        objectName: "rows"
        x: grid.inset
        y: headerSeparator.y + headerSeparator.height
        width: grid.width - 2 * grid.inset
        height: grid.height - y - grid.inset
        clip: true
        bottomMargin: grid.footRoom
        boundsBehavior: Flickable.StopAtBounds
        currentIndex: grid.currentIndex
        activeFocusOnTab: true
        keyNavigationEnabled: false
        Accessible.role: Accessible.Table
        Accessible.name: grid.columns.length > 0 ? grid.columns[0].title : ""

        function moveCaret(row) {
            if (count === 0)
                return
            grid.caretIndex = Math.max(0, Math.min(count - 1, row))
            positionViewAtIndex(grid.caretIndex, ListView.Contain)
        }
        // A list read again starts empty and may come back shorter: the caret stays on a row that is there.
        onCountChanged: {
            grid.caretIndex = count === 0 ? -1 : Math.min(Math.max(grid.caretIndex, activeFocus ? 0 : -1), count - 1)
            if (grid.caretIndex >= 0)
                positionViewAtIndex(grid.caretIndex, ListView.Contain)
        }
        onActiveFocusChanged: {
            if (activeFocus && (grid.caretIndex < 0 || grid.caretIndex >= count))
                moveCaret(grid.currentIndex >= 0 ? grid.currentIndex : 0)
        }
        Keys.onPressed: event => {
            const page = Math.max(1, Math.floor((height - grid.footRoom) / grid.rowHeight) - 1)
            const at = grid.caretIndex
            switch (event.key) {
            case Qt.Key_Up: moveCaret(at - 1); break
            case Qt.Key_Down: moveCaret(at + 1); break
            case Qt.Key_PageUp: moveCaret(at - page); break
            case Qt.Key_PageDown: moveCaret(at + page); break
            case Qt.Key_Home: moveCaret(0); break
            case Qt.Key_End: moveCaret(count - 1); break
            case Qt.Key_Return:
            case Qt.Key_Enter:
            case Qt.Key_Space:
                if (at >= 0 && at < count)
                    grid.rowChosen(at)
                break
            default:
                return
            }
            event.accepted = true
        }
        delegate: Item {
            id: line
            required property int index
            required property var model
            objectName: "row" + index
            // Each row lies over the next, so that where a scaled window puts a row's edge on a half pixel the
            // next row's background does not cover the rule along the row's foot.
            z: -index
            width: rows.width
            height: grid.rowHeight
            Accessible.role: Accessible.Row
            Accessible.name: grid.columns.length > 0 ? String(line.model[grid.columns[0].role]) : ""

            Rectangle { anchors.fill: parent; color: grid.rowColor(line.index) }
            Rectangle { anchors.fill: parent; visible: hover.hovered; color: grid.rollOverColor }
            Rectangle { anchors.fill: parent; visible: line.index === grid.currentIndex; color: grid.selectionColor }
            Rectangle {
                objectName: "caret"
                anchors.fill: parent
                visible: line.index === grid.caretIndex && rows.activeFocus
                color: "transparent"
                border.color: grid.caretColor
            }
            Row {
                anchors.fill: parent
                Repeater {
                    model: grid.columns
                    PlainText {
                        required property var modelData
                        width: grid.widthOf(modelData)
                        height: line.height
                        leftPadding: 6
                        rightPadding: 4
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        color: Theme.text
                        text: line.model[modelData.role] ?? ""
                    }
                }
            }
            Hairline { anchors.bottom: parent.bottom; width: parent.width; color: "#EEF0F1" }
            HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
            TapHandler {
                onTapped: {
                    grid.caretIndex = line.index
                    grid.rowChosen(line.index)
                }
            }
        }
    }
}
