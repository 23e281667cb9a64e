import QtQuick
import Mirvala.Toolkit

// Says, in place of a document, how far it has come or why it does not show.
Rectangle {
    id: root

    property real magnification: 1
    property string icon
    property color tint: Theme.accent
    property string title
    property string text
    // Negative for no bar.
    property int percent: -1

    color: Theme.background

    Column {
        anchors.centerIn: parent
        width: Math.min(root.width - 40, 460 * root.magnification)
        spacing: 12 * root.magnification

        Picture {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72 * root.magnification
            height: width
            name: root.icon
            color: root.tint
        }
        PlainText {
            width: parent.width
            visible: text !== ""
            text: root.title
            elide: Text.ElideMiddle
            font.pixelSize: 22 * root.magnification
            horizontalAlignment: Text.AlignHCenter
        }
        PlainText {
            width: parent.width
            text: root.text
            color: Theme.muted
            font.pixelSize: 22 * root.magnification
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width * 0.6
            height: 6 * root.magnification
            opacity: root.percent >= 0 ? 1 : 0
            radius: height / 2
            color: Theme.line

            Rectangle {
                width: parent.width * Math.max(root.percent, 0) / 100
                height: parent.height
                radius: parent.radius
                color: Theme.accent
            }
        }
    }
}
