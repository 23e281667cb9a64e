import QtQuick
import QtQuick.Layouts
import Mirvala.Dialogs
import Mirvala.Toolkit

// The menu callout's look: the elements over no visible background, with a soft shadow and no arrow or border.
Item {
    id: root

    required property RCCallout view

    implicitWidth: elements.implicitWidth
    implicitHeight: elements.implicitHeight

    Shadow {
        anchors.fill: parent
        visible: root.view.skin === "shared/MenuCalloutSkin"
    }
    Rectangle {
        anchors.fill: parent
        visible: root.view.skin !== "shared/MenuCalloutSkin"
        color: Theme.surface
        border.color: Theme.line
    }
    GridLayout {
        id: elements
        anchors.fill: parent
        flow: root.view.horizontal ? GridLayout.LeftToRight : GridLayout.TopToBottom
        rows: root.view.horizontal ? 1 : -1
        columns: root.view.horizontal ? -1 : 1
        rowSpacing: 0
        columnSpacing: 0

        Repeater {
            model: root.view.content

            Slot {
                required property Item modelData

                item: modelData
                implicitWidth: modelData ? modelData.implicitWidth || modelData.width : 0
                implicitHeight: modelData ? modelData.implicitHeight || modelData.height : 0
            }
        }
    }
}
