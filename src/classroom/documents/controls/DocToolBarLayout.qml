import QtQuick
import QtQuick.Layouts
import Mirvala.Documents
import Mirvala.Toolkit

RowLayout {
    id: root

    required property DocToolBar view

    spacing: 0

    // The page and zoom controls keep their room; when the drawing tools need more than is left, they are cut at
    // the controls' edge, a shade marks the side where more lie, and the wheel or a drag brings them into sight.
    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true

        component Shade: Rectangle {
            width: 10
            height: parent.height
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "#00000000" }
                GradientStop { position: 1; color: "#26000000" }
            }
        }

        Flickable {
            id: strip
            objectName: "paletteStrip"
            anchors.fill: parent
            clip: contentWidth > width
            contentWidth: Math.max(width, tools.implicitWidth)
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentWidth > width

            Slot {
                id: tools
                width: strip.contentWidth
                height: strip.height
                item: root.view.paletteItem
            }
            WheelHandler {
                enabled: strip.interactive
                orientation: Qt.Vertical | Qt.Horizontal
                onWheel: event => {
                    const step = event.angleDelta.y !== 0 ? event.angleDelta.y : event.angleDelta.x
                    strip.contentX = Math.max(0, Math.min(strip.contentWidth - strip.width, strip.contentX - step / 2))
                }
            }
        }
        Shade {
            objectName: "moreToolsRight"
            anchors.right: parent.right
            visible: strip.interactive && strip.contentX < strip.contentWidth - strip.width - 0.5
        }
        Shade {
            objectName: "moreToolsLeft"
            anchors.left: parent.left
            rotation: 180
            visible: strip.interactive && strip.contentX > 0.5
        }
    }
    Loader {
        Layout.rightMargin: 5
        active: root.view.hasToolGroup && root.Window.window !== null
        sourceComponent: DocToolGroup { view: root.view }
    }
}
