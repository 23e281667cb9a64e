import QtQuick
import Mirvala.Drawing
import Mirvala.Toolkit

// A row of greys, and the hues in four shades.
PaletteField {
    id: root

    required property PalettePicker picker
    readonly property int hues: 8

    function colorAt(row, column) {
        const hue = [0, 30, 60, 120, 180, 210, 240, 300][column] / 360
        return row === 0 ? Qt.hsla(0, 0, column / (hues - 1), 1) : Qt.hsla(hue, 1, 0.05 + 0.15 * (row + 1), 1)
    }

    name: picker.objectName
    title: qsTrId("drawOtherColor")

    Rectangle { anchors { fill: parent; topMargin: 6; bottomMargin: 6 } radius: 2; color: root.picker.color }

    dropDown: Grid {
        id: grid
        columns: root.hues

        Repeater {
            model: 5 * root.hues

            SkinnedButton {
                required property int index
                objectName: root.name + "_" + index
                width: grid.width / root.hues
                height: 16
                skin: "drawing/ColorCellSkin"
                color: root.colorAt(Math.floor(index / root.hues), index % root.hues)
                description: color
                onClicked: { root.picker.choose(color); root.open = false }
            }
        }
    }
}
