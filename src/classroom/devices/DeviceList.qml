import QtQuick
import QtQuick.Controls
import Mirvala.Toolkit

// The drop-down of a page's devices. `opened` and `chosen` come only from the user.
ComboBox {
    id: control

    signal chosen(int index)
    signal opened

    implicitWidth: 200
    implicitHeight: 25
    padding: 0
    rightPadding: 20
    font.pixelSize: 12
    onActivated: index => chosen(index)
    popup.onAboutToShow: opened()
    // Opened outside the screen, the list shrinks with it in a window that shows the screen scaled down.
    popup.scale: Window.window ? Window.window.screenScale ?? 1 : 1
    popup.transformOrigin: Popup.TopLeft

    background: Rectangle {
        color: "white"
        border.color: control.hovered ? Theme.accent : "#CCCCCC"
        radius: 2
    }
    indicator: Picture {
        anchors { right: parent.right; rightMargin: 2; verticalCenter: parent.verticalCenter }
        name: "glyph:arrow_drop_down"
        color: Theme.muted
        side: 18
    }
    contentItem: PlainText {
        leftPadding: 6
        text: control.displayText
        font.pixelSize: 12
        color: "#333333"
    }
    delegate: ItemDelegate {
        required property string modelData
        required property int index

        objectName: "entry"
        width: control.width
        height: 24
        padding: 4
        highlighted: index === control.currentIndex

        contentItem: PlainText {
            text: modelData
            font.pixelSize: 12
            color: "#333333"
        }
    }
}
