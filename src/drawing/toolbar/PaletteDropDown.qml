import QtQuick
import Mirvala.Drawing
import Mirvala.Toolkit

PaletteField {
    id: root

    required property PaletteList list
    // Draws a line beside each entry, thicker from one to the next.
    property bool showsWidths: false

    component Entry: Row {
        id: entry
        required property string label
        required property int thickness
        spacing: 10

        PlainText { id: caption; height: entry.height; text: entry.label; font.pixelSize: 13 }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: entry.width - caption.width - entry.spacing
            height: entry.thickness
            radius: height / 2
            color: Theme.text
        }
    }

    function thicknessAt(index) { return showsWidths ? [1, 2, 3, 6, 9, 12][index] : 0 }

    name: list.objectName

    Entry {
        anchors.fill: parent
        label: root.list.labels[root.list.selectedIndex]
        thickness: root.thicknessAt(root.list.selectedIndex)
    }

    dropDown: Column {
        Repeater {
            model: root.list.labels

            SkinnedButton {
                id: row
                required property int index
                required property string modelData
                objectName: root.name + "_" + modelData
                width: parent.width
                skin: "drawing/ListEntrySkin"
                description: modelData
                selected: index === root.list.selectedIndex
                onClicked: { root.list.choose(index); root.open = false }

                Entry {
                    anchors { fill: parent; leftMargin: 8; rightMargin: 24 }
                    label: row.modelData
                    thickness: root.thicknessAt(row.index)
                }
            }
        }
    }
}
