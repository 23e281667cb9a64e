import QtQuick
import QtQuick.Templates as T
import Mirvala.Toolkit

// The small hint beside a control, in the size of a desktop window's text whatever the screen.
T.ToolTip {
    id: tip

    delay: 500
    padding: 5
    font.pixelSize: 12
    x: (parent ? parent.width - implicitWidth : 0) / 2
    y: parent ? parent.height + 4 : 0
    implicitWidth: Math.min(label.implicitWidth + leftPadding + rightPadding, 320)
    implicitHeight: label.implicitHeight + topPadding + bottomPadding

    contentItem: PlainText {
        id: label
        objectName: "toolTip"
        text: tip.text
        font: tip.font
        color: "white"
        wrapMode: Text.Wrap
    }
    background: Rectangle { color: "#E61F2833"; radius: 3 }

    // A press on the control opens what it names, often right beneath it: the tip, shown or still waiting for its
    // delay, makes way, and comes again when the pointer does.
    Connections {
        target: tip.parent
        ignoreUnknownSignals: true
        function onDownChanged() {
            if (tip.parent.down)
                tip.close()
        }
    }
}
