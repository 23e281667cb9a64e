import QtQuick
import QtQuick.Layouts
import Mirvala.Drawing
import Mirvala.Toolkit

// A tool's settings: a close button, swatches and a colour picker, and below them the lists that it is given.
SkinnedPanel {
    id: pane

    required property RCPalette view
    required property string closeButton
    required property string swatches
    required property string picker
    default property alias lists: column.data
    readonly property PaletteSwatches swatchModel: view.control(swatches)

    skin: "annotation/DocshareMenubarSettingBgSkin"
    implicitWidth: 220
    implicitHeight: column.implicitHeight + 2 * column.y
    Layout.fillWidth: true

    content: ColumnLayout {
        id: column
        x: 8; y: 8
        width: parent.width - 2 * x
        spacing: 8

        RowLayout {
            PlainText { text: qsTrId("drawColor"); color: Theme.muted; font.pixelSize: 12; Layout.fillWidth: true }
            PaletteButtonItem { view: pane.view; name: pane.closeButton; look: "annotation/DocshareMenuCalloutCloseButtonSkin" }
        }
        SkinnedPanel {
            objectName: "color_group"
            skin: "annotation/DocshareMenubarColorGroupBgSkin"
            implicitWidth: swatchRow.implicitWidth + 8
            implicitHeight: swatchRow.implicitHeight + 8

            Row {
                id: swatchRow
                x: 4; y: 4
                spacing: 4

                Repeater {
                    model: pane.swatchModel.numbers

                    SkinnedButton {
                        required property int modelData
                        objectName: pane.swatches + modelData
                        skin: "annotation/DocShareMenubarColorStroke" + modelData
                        color: pane.swatchModel.colorOf(modelData)
                        description: color
                        selected: pane.swatchModel.selectedNumber === modelData
                        onClicked: pane.swatchModel.choose(modelData)
                    }
                }
            }
        }
        PaletteColorPicker { picker: pane.view.control(pane.picker) }
    }
}
