import QtQuick
import QtQuick.Layouts
import Mirvala.Drawing
import Mirvala.Toolkit

// A menu that hangs from its button, above everything else, until the pointer leaves it.
Item {
    id: panel

    required property RCPalette view
    required property string name
    required property Item opener
    property real offset: 0
    // The look of the callout that the opener's skin makes.
    property string skin: "annotation/MenuBgSkin"
    default property alias content: column.data
    readonly property PaletteMenu model: view.control(name)
    readonly property bool shown: model.open && opener.visible && opener.Window.window !== null

    objectName: name
    parent: shown ? view.menuLayer() : opener
    visible: shown
    width: column.implicitWidth + 2 * column.x
    height: column.implicitHeight + 2 * column.y

    onParentChanged: {
        if (!parent)
            return
        const corner = opener.mapToItem(parent, offset, opener.height)
        x = Math.max(0, corner.x)
        y = corner.y
    }

    LeaveWatcher { anchors.fill: parent; onPointerLeft: panel.model.open = false }
    Shadow { anchors.fill: parent; radius: 4 }
    InputBarrier { anchors.fill: parent; hoverEnabled: true }
    SkinnedPanel { anchors.fill: parent; skin: panel.skin }
    ColumnLayout { id: column; x: 4; y: 4; spacing: 0 }
}
