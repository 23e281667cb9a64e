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

    implicitHeight: 26
    onVisibleChanged: if (!visible) open = false
    // A dialog that closes takes its fields off the screen while they stay visible, and would leave the list behind.
    Window.onWindowChanged: if (!Window.window) open = false
    onOpenChanged: open ? PopUpLayer.listOpened(control) : PopUpLayer.listClosed(control)
    Component.onDestruction: if (open) PopUpLayer.listClosed(control)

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
