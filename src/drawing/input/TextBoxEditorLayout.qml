import QtQuick
import Mirvala.Drawing
import Mirvala.Toolkit

Item {
    id: root
    required property TextBoxEditor view

    // It takes no pointer input: the canvas gets every press, and says where the caret goes.
    TextEdit {
        id: field
        objectName: "text_label"
        containmentMask: Item {}
        visible: root.view.editing
        textFormat: TextEdit.PlainText
        font: root.view.font
        color: root.view.color
        selectionColor: Theme.accent
        transform: Scale { xScale: root.view.stretch.width; yScale: root.view.stretch.height }
        Accessible.role: Accessible.EditableText
        Accessible.name: qsTrId("drawText")
        onTextChanged: root.view.text = text
        Keys.onPressed: (event) => {
            if (!event.matches(StandardKey.Paste))
                return
            event.accepted = true
            const start = field.selectionStart
            const pasted = root.view.pastedText(field.length - (field.selectionEnd - start))
            // A clipboard without text, such as a picture or a file copied elsewhere, leaves the selection as it is.
            if (!pasted.length)
                return
            field.remove(start, field.selectionEnd)
            field.insert(start, pasted)
        }
    }

    Connections {
        target: root.view

        function onBoxChanged() {
            field.text = root.view.text
            if (root.view.editing)
                field.forceActiveFocus()
            else
                field.focus = false
        }
        function onCaretPlaced(point) {
            field.forceActiveFocus()
            field.cursorPosition = field.positionAt(point.x, point.y)
        }
        function onSelectionDragged(point) { field.moveCursorSelection(field.positionAt(point.x, point.y)) }
    }
}
