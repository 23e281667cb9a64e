import QtQuick
import QtQuick.Layouts
import Mirvala.Documents
import Mirvala.Toolkit

RowLayout {
    id: root

    required property DocToolBar view

    spacing: 0

    Slot {
        Layout.fillWidth: true
        Layout.fillHeight: true
        item: root.view.paletteItem
    }
    Loader {
        Layout.rightMargin: 5
        active: root.view.hasToolGroup && root.Window.window !== null
        sourceComponent: DocToolGroup { view: root.view }
    }
}
