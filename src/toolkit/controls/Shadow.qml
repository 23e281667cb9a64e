import QtQuick

// A soft shadow around its own area, made of plates because the software renderer runs no shaders.
Item {
    id: root

    property real blur: 8
    property real radius: 0
    readonly property int plates: 5

    // The renderer draws a rounded plate's corners apart from its sides. Where these fall between pixels they no
    // longer meet, and the faint plates, one over another, show light and dark seams at every corner: so the plates
    // lie on whole pixels of a picture at their own size, which is then moved half a pixel down and scaled with the
    // screen as one.
    Item {
        anchors { fill: parent; margins: -root.blur; topMargin: 0.5 - root.blur; bottomMargin: -0.5 - root.blur }
        layer.enabled: true
        layer.smooth: true

        Repeater {
            model: root.plates

            Rectangle {
                required property int index
                readonly property int inset: Math.round(root.blur * (root.plates - index - 1) / root.plates)

                anchors { fill: parent; margins: inset }
                radius: root.radius + root.blur - inset
                color: "black"
                opacity: 0.2 / root.plates
            }
        }
    }
}
