import QtQuick
import Mirvala.Toolkit

// Text of several lines that scrolls, without the weight of the stock controls.
Flickable {
    id: flick

    property alias text: edit.text
    property string accessibleName
    property alias objectNameOfText: edit.objectName

    clip: true
    contentHeight: edit.height
    boundsBehavior: Flickable.StopAtBounds

    function follow(rect) {
        if (rect.y < contentY)
            contentY = rect.y
        else if (rect.y + rect.height > contentY + height)
            contentY = rect.y + rect.height - height
    }

    TextEdit {
        id: edit
        width: flick.width
        // The whole page takes the press that starts the writing, not only its lines of text.
        height: Math.max(implicitHeight, flick.height)
        wrapMode: TextEdit.Wrap
        font.pixelSize: 14
        color: Theme.text
        selectionColor: Theme.accent
        selectedTextColor: Theme.surface
        selectByMouse: true
        // Tab goes round the dialog's controls, this among them, and writes no tab. A text of several lines takes Tab
        // as a character of its own, so it hands the keys on itself: in a dialog that leaves Tab to the window, the
        // feedback's, what was meant for the next field would otherwise be written here.
        activeFocusOnTab: true
        Keys.onPressed: event => {
            const isTab = event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab
            if (!isTab || (event.modifiers & (Qt.ControlModifier | Qt.AltModifier)))
                return
            const forward = event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier)
            const next = edit.nextItemInFocusChain(forward)
            if (next && next !== edit)
                next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
            event.accepted = true
        }
        textFormat: TextEdit.PlainText
        Accessible.role: Accessible.EditableText
        Accessible.name: flick.accessibleName
        onCursorRectangleChanged: flick.follow(cursorRectangle)
    }
}
