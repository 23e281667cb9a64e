import QtQuick
import QtQuick.Layouts
import Mirvala.Phone
import Mirvala.Toolkit

GestureArea {
    id: root

    required property string title

    objectName: "resourceRow"
    height: MobileAdapter.ChatBottomHeight
    Accessible.role: Accessible.Button
    Accessible.name: title
    onTapped: plate.color = "#ECF8FB"

    Rectangle {
        id: plate
        anchors.fill: parent
        color: Theme.surface
    }
    RowLayout {
        anchors { fill: parent; leftMargin: Theme.px(32); rightMargin: Theme.px(20) }

        PlainText {
            Layout.fillWidth: true
            text: root.title
            font.pixelSize: MobileAdapter.LoginSetButtonFontSize
        }
        Picture {
            name: "glyph:chevron_right"
            color: Theme.muted
        }
    }
}
