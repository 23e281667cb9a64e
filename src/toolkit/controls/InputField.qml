import QtQuick
import QtQuick.Templates as T
import Mirvala.Toolkit

// One line of text input with a prompt, and by default no background.
T.TextField {
    id: control

    property string skin
    // Whether a paste that does not fit is cut after its last whole character. A field whose room lies past what its
    // owner takes, so that whatever the room cuts short is refused whole, leaves the cut to its room: cut after a whole
    // character, the rest of a long paste could fit and go out as if it were all.
    property bool cutsPastesWhole: true
    // What the lines of a paste are joined with. An address broken over lines in a mail is one word again.
    property string pastedLinesJoin: " "

    implicitWidth: Theme.px(240)
    implicitHeight: Theme.px(72)
    font { family: prompt.font.family; hintingPreference: prompt.font.hintingPreference; pixelSize: Theme.px(28) }
    color: Theme.text
    selectionColor: Theme.accent
    selectedTextColor: Theme.surface
    placeholderTextColor: Theme.muted
    verticalAlignment: TextInput.AlignVCenter
    selectByMouse: true
    Accessible.role: Accessible.EditableText
    Accessible.name: placeholderText

    // The field's own limit cuts a paste where the room ends, which may fall inside a character drawn from several: a
    // flag would leave a lone letter, a joined face a different one. So a paste is cut here, after its last whole
    // character that fits.
    // Every paste comes on one line: the field draws a line break as nothing, so lines pasted as they were would read
    // as one word and still go out as several lines.
    Keys.onPressed: (event) => {
        if (readOnly || !event.matches(StandardKey.Paste))
            return
        event.accepted = true
        putPasted(TextRoom.pastedLine(pastedLinesJoin))
    }

    // The middle button pastes the text last selected anywhere, where it is pressed, in place of the field's own
    // selection; that text too comes on one line and is cut as a paste is.
    // Over the field it shows the field's own pointer; it is away where it takes nothing.
    MouseArea {
        anchors.fill: parent
        visible: enabled
        enabled: !control.readOnly && TextRoom.keepsTheSelection()
        acceptedButtons: Qt.MiddleButton
        cursorShape: Qt.IBeamCursor
        onPressed: (mouse) => {
            control.forceActiveFocus(Qt.MouseFocusReason)
            control.cursorPosition = control.positionAt(mouse.x, mouse.y)
        }
        onReleased: {
            control.deselect()
            control.putPasted(TextRoom.selectedLine(control.pastedLinesJoin))
        }
    }

    function putPasted(line) {
        const start = selectionStart, end = selectionEnd
        const pasted = cutsPastesWhole ? TextRoom.wholeCharacters(line, maximumLength - length + end - start) : line
        // A clipboard without text, such as a picture copied elsewhere, or a character too wide for the room, leaves
        // the selection as it is.
        if (!pasted.length)
            return
        closeUndoStep()
        remove(start, end)
        const withoutSelection = text
        insert(start, pasted)
        // A field that takes only some characters, such as a page number, refuses the insertion on its own, but not the
        // removal before it: the words that the paste would have replaced come back, still selected.
        if (text === withoutSelection && end > start) {
            undo()
            select(start, end)
            return
        }
        closeUndoStep()
    }

    // A paste is a step of its own to undo, apart from the typing before and after it. The field closes a step when the
    // caret moves, so the caret goes elsewhere and back.
    function closeUndoStep() {
        const at = cursorPosition
        cursorPosition = at > 0 ? 0 : length
        cursorPosition = at
    }

    // Text that comes by another way, such as a keyboard's suggestion, is still cut by the field: the first half of a
    // character that takes two units would show as a box and go out as a question mark, so it goes too.
    onTextChanged: {
        if (length !== maximumLength || cursorPosition < 1)
            return
        const half = cursorPosition - 1
        const unit = text.charCodeAt(half)
        const next = half + 1 < length ? text.charCodeAt(half + 1) : 0
        if (unit >= 0xD800 && unit <= 0xDBFF && !(next >= 0xDC00 && next <= 0xDFFF))
            remove(half, half + 1)
    }

    // Takes the focus with the caret at the end.
    function edit() {
        forceActiveFocus()
        cursorPosition = length
    }

    background: Skin {
        name: control.skin
        isContainer: true
        showsPrompt: prompt.visible
    }

    PlainText {
        id: prompt
        anchors { fill: parent; leftMargin: control.leftPadding; rightMargin: control.rightPadding }
        visible: !control.length && !control.preeditText
        text: control.placeholderText
        color: control.placeholderTextColor
        font.pixelSize: control.font.pixelSize
        horizontalAlignment: control.effectiveHorizontalAlignment
    }
}
