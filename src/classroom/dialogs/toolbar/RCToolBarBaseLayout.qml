import QtQuick
import Mirvala.Dialogs
import Mirvala.Toolkit

SkinnedPanel {
    id: root

    required property RCToolBarBase view

    skin: view.transparent ? "" : "shared/ToolBarBaseBgSkin"
    implicitHeight: 32

    Slot {
        objectName: "tools"
        anchors.fill: parent
        item: root.view.tools
    }
}
