import QtQuick

// A soft shadow around its own area, made of plates because the software renderer runs no shaders.
Item {
    id: root

    property real blur: 8
    property real radius: 0
    readonly property int plates: 5

    Repeater {
        model: root.plates

        Rectangle {
            required property int index
            readonly property real spread: root.blur * (index + 1) / root.plates

            anchors { fill: parent; margins: -spread; topMargin: 0.5 - spread }
            radius: root.radius + spread
            color: "black"
            opacity: 0.2 / root.plates
        }
    }
}
