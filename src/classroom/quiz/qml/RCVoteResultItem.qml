import QtQuick
import Mirvala.Toolkit

// One option's row of the results: its label and share, and a bar whose filled part names the respondents when
// the pointer enters it.
Item {
    id: row

    property string label
    property real barWidth: 0
    property string percentage: "0"
    signal tipWanted(real sceneX, real sceneY, Item bar)

    width: 455
    height: 40

    PlainText { objectName: "optionLabel"; text: row.label; font.pixelSize: 14; anchors.left: parent.left }
    PlainText {
        objectName: "percentage"
        anchors.right: parent.right
        text: row.percentage + "%"
        font.pixelSize: 14
    }
    Rectangle {
        objectName: "track"
        anchors.bottom: parent.bottom
        width: 455
        height: 10
        radius: 5
        color: "#E8E8E8"

        Rectangle {
            id: filled
            objectName: "filledBar"
            width: row.barWidth
            height: parent.height
            radius: 5
            color: "#92E325"
            visible: width > 0

            HoverHandler {
                enabled: filled.visible
                onHoveredChanged: if (hovered) {
                    const at = filled.mapToItem(null, point.position.x, point.position.y)
                    row.tipWanted(at.x, at.y, filled)
                }
            }
        }
    }
}
