import QtQuick
import QtQuick.Templates as T
import Mirvala.Chat
import Mirvala.Toolkit

// The drop-down of a chat panel's addressees. Its list and entries have the sizes and colours of Qt's plain style.
T.ComboBox {
    id: control

    required property RCChat view
    property color textColor: Theme.text

    implicitWidth: 80
    implicitHeight: 20
    padding: 0
    rightPadding: 16
    model: view.addressees
    displayText: view.addressees[view.addresseeIndex] ?? ""
    Accessible.name: qsTrId("SpeakTo")
    onActivated: index => view.chooseAddressee(index)

    // A wheel outside the open list closes it and does not scroll the history beneath.
    readonly property PopupWheelShade wheelShade: PopupWheelShade {
        objectName: "speakToShade"
        popup: control.popup
    }

    background: Rectangle {
        color: Theme.surface
        border.color: Theme.line
    }
    indicator: Picture {
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        name: "glyph:arrow_drop_down"
        color: Theme.muted
        side: 16
    }
    contentItem: PlainText {
        leftPadding: 4
        text: control.displayText
        color: control.textColor
        font.pixelSize: 12
    }
    delegate: T.ItemDelegate {
        id: entry

        required property string modelData
        required property int index

        objectName: "addressee"
        width: control.width
        height: 24
        implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                implicitContentWidth + leftPadding + rightPadding)
        implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                                 implicitContentHeight + topPadding + bottomPadding,
                                 implicitIndicatorHeight + topPadding + bottomPadding)
        padding: 4
        spacing: 8
        highlighted: index === control.view.addresseeIndex

        contentItem: PlainText {
            text: modelData
            font.pixelSize: 12
        }
        background: Rectangle {
            readonly property color plain: entry.down ? "#e4e4e4" : "#f6f6f6"
            readonly property color focused: "#0066ff"
            readonly property real focusShare: entry.visualFocus ? 0.15 : 0

            implicitWidth: 100
            implicitHeight: 40
            visible: entry.down || entry.highlighted || entry.visualFocus
            color: Qt.rgba(plain.r + (focused.r - plain.r) * focusShare, plain.g + (focused.g - plain.g) * focusShare,
                           plain.b + (focused.b - plain.b) * focusShare, 1)
        }
    }
    popup: T.Popup {
        // Opened outside the screen, it shrinks with it in a window that shows the screen scaled down.
        readonly property real screenScale: control.Window.window ? control.Window.window.screenScale ?? 1 : 1

        y: control.height
        width: control.width
        height: Math.min(contentItem.implicitHeight, control.Window.height / screenScale - topMargin - bottomMargin)
        scale: screenScale
        transformOrigin: T.Popup.TopLeft
        topMargin: 6
        bottomMargin: 6
        onVisibleChanged: control.view.userListClickHandler(visible)

        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0

            Rectangle {
                z: 10
                width: parent.width
                height: parent.height
                color: "transparent"
                border.color: "#bdbdbd"
            }

            T.ScrollIndicator.vertical: StockScrollIndicator {}
        }

        background: Rectangle { color: "#ffffff" }
    }
}
