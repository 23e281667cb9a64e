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
        // Tab goes round the dialog's controls, this among them, and writes no tab.
        activeFocusOnTab: true
        textFormat: TextEdit.PlainText
        Accessible.role: Accessible.EditableText
        Accessible.name: flick.accessibleName
        onCursorRectangleChanged: flick.follow(cursorRectangle)
    }
}
