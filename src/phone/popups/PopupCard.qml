import QtQuick
import QtQuick.Layouts
import Mirvala.Phone
import Mirvala.Toolkit

// The white box of a phone popup, with its children in a column.
InputBarrier {
    id: root

    readonly property int padding: Theme.px(36)
    default property alias content: column.data

    implicitHeight: column.implicitHeight + 2 * padding

    data: [
        Shadow {
            anchors.fill: parent
            blur: Theme.px(14)
            radius: plate.radius
        },
        Rectangle {
            id: plate
            anchors.fill: parent
            radius: Theme.px(20)
            color: Theme.surface
            // Drawn at its own size and scaled as one picture: on a screen scaled down to its window, the renderer
            // draws the rounded corners apart from the sides, and at some places a line of what lies beneath shows
            // between them.
            layer.enabled: true
            layer.smooth: true
        },
        ColumnLayout {
            id: column
            anchors { fill: parent; margins: root.padding }
            spacing: Theme.px(24)
        }
    ]
}
