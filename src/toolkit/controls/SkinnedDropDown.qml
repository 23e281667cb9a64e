import QtQuick
import QtQuick.Controls
import Mirvala.Toolkit

// A field that opens its list above everything else, framed as its skin says, and closes it on a choice or a press
// outside. While open, its skin is in the state "open".
Item {
    id: control

    // A skin of the pattern "dropDown"; its keys "popUpFill", "popUpBorder" and the like frame the list.
    property alias skin: look.name
    property string buttonSkin: ""
    // The control's own frame for its open list, over the skin's: a border that is hidden only by false, its colour
    // and its opacity.
    property var borderVisible
    property var borderColor
    property var borderAlpha
    property string description
    // The button that opens and closes the list.
    property string buttonName: objectName + "_open"
    property bool open: false
    // Shown in the closed field.
    default property alias display: face.data
    // The entries, made anew for every opening.
    property Component list
    // A list that gives the number of its entries and the chosen one takes the keys while it is open: the arrows
    // move through the entries, Return takes one and Escape closes. Without them the keys went on to the field that
    // had them, and Return sent a half-written chat message while a page list hung open over it.
    property int keyCount: 0
    property int keyCurrent: -1
    // The entry that the arrows have reached, from the chosen one at the opening; -1 while closed.
    readonly property alias highlighted: keys.highlighted
    // Return took that entry; the list has closed.
    signal keyPicked(int index)

    implicitHeight: 26
    onVisibleChanged: if (!visible) open = false
    // A dialog that closes takes its fields off the screen while they stay visible, and would leave the list behind.
    Window.onWindowChanged: if (!Window.window) open = false
    onOpenChanged: {
        open ? PopUpLayer.listOpened(control) : PopUpLayer.listClosed(control)
        open ? keys.take() : keys.giveBack()
    }
    Component.onDestruction: if (open) PopUpLayer.listClosed(control)

    Item {
        id: keys
        objectName: control.objectName + "_keys"

        property int highlighted: -1
        // Where the keys were before the list took them, and go back to.
        property Item before: null
        property bool taken: false
        // The arrows have moved the highlight since the opening.
        property bool moved: false

        function take() {
            moved = false
            follow()
        }
        // A list may learn its entries only as it opens, as a device list that scans then: the highlight and the
        // keys follow what it has now, and Return never takes an entry that is gone.
        function follow() {
            if (!control.open)
                return
            if (control.keyCount <= 0) {
                highlighted = -1
                return
            }
            highlighted = Math.min(moved ? highlighted : control.keyCurrent, control.keyCount - 1)
            if (taken)
                return
            taken = true
            before = control.Window.activeFocusItem
            forceActiveFocus()
        }
        function giveBack() {
            highlighted = -1
            moved = false
            taken = false
            const back = before
            before = null
            if (activeFocus && back)
                back.forceActiveFocus()
        }

        Connections {
            target: control
            function onKeyCountChanged() { keys.follow() }
            function onKeyCurrentChanged() { keys.follow() }
        }

        Keys.onPressed: event => {
            if (!control.open)
                return
            event.accepted = true
            const arrow = event.key === Qt.Key_Down ? 1 : event.key === Qt.Key_Up ? -1 : 0
            if (arrow !== 0) {
                if (control.keyCount > 0) {
                    highlighted = Math.max(0, Math.min(control.keyCount - 1, highlighted + arrow))
                    moved = true
                }
            } else if (event.key === Qt.Key_Escape)
                control.open = false
            else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                const index = highlighted
                control.open = false
                if (index >= 0)
                    control.keyPicked(index)
            }
        }
    }

    Skin {
        id: look
        anchors.fill: parent
        isContainer: true
        selected: control.open
    }
    Item { id: face; anchors { fill: parent; leftMargin: 8; rightMargin: 24 } }
    SkinnedButton {
        objectName: control.buttonName
        anchors.fill: parent
        skin: control.buttonSkin
        description: control.description
        onClicked: control.open = !control.open

        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    Loader {
        active: control.open && PopUpLayer.layer() !== null && look.popUp.fill !== undefined
        sourceComponent: Item {
            id: layer

            readonly property var frame: look.popUp
            readonly property real inset: control.borderVisible === false || !frame.borderVisible ? 0 : 1
            readonly property point corner: control.mapToItem(parent, 0, 0)
            readonly property real wanted: Math.min(entries.implicitHeight + 2 * inset, frame.maxHeight)
            // The layer goes first when the window closes on an open list.
            readonly property bool below: !parent || corner.y + control.height + wanted <= parent.height

            parent: PopUpLayer.layer()
            anchors.fill: parent

            // A window that changes size lays the field out elsewhere, and the list would stay where it was.
            Connections {
                target: layer.parent
                function onWidthChanged() { control.open = false }
                function onHeightChanged() { control.open = false }
            }
            // A press or a wheel outside the list closes it and goes no further: a wheel let through would scroll
            // the form beneath and carry the field away from the list that hangs from it.
            MouseArea {
                objectName: "dropDownShade"
                anchors.fill: parent
                onPressed: control.open = false
                onWheel: wheel => control.open = false
            }
            Item {
                id: dropDown
                objectName: control.objectName + "_list"
                x: Math.min(layer.corner.x, layer.width - width)
                y: layer.below ? layer.corner.y + control.height + 2 : layer.corner.y - height - 2
                width: control.width
                height: layer.wanted

                Shadow { anchors.fill: parent; visible: layer.frame.shadow; radius: layer.frame.radius }
                Rectangle {
                    objectName: "border"
                    anchors.fill: parent
                    visible: layer.inset > 0
                    radius: layer.frame.radius
                    color: "transparent"
                    border { color: control.borderColor ?? layer.frame.border; width: 1 }
                    opacity: control.borderAlpha ?? layer.frame.borderAlpha
                }
                Rectangle {
                    objectName: "background"
                    anchors { fill: parent; margins: layer.inset }
                    radius: Math.max(0, layer.frame.radius - layer.inset)
                    color: layer.frame.fill
                }
                InputBarrier { anchors.fill: parent }
                Flickable {
                    objectName: "scroller"
                    anchors { fill: parent; margins: layer.inset }
                    clip: true
                    contentHeight: entries.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar { policy: entries.implicitHeight > height + 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }

                    Loader {
                        id: entries
                        width: parent.width
                        sourceComponent: control.list
                    }
                }
            }
        }
    }
}
