import QtQuick
import QtQuick.Layouts
import Mirvala.Editor
import Mirvala.Toolkit

ColumnLayout {
    id: root

    required property Scrivel view

    spacing: 0

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: Theme.px(76)
        color: Theme.background

        Row {
            x: Theme.px(16)
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.px(4)
            enabled: root.view.ready

            Repeater {
                model: [
                    {command: "bold", glyph: "format_bold", title: qsTrId("editorBold")},
                    {command: "italic", glyph: "format_italic", title: qsTrId("editorItalic")},
                    {command: "underline", glyph: "format_underlined", title: qsTrId("editorUnderline")},
                    {command: "insertUnorderedList", glyph: "format_list_bulleted", title: qsTrId("editorBullets")},
                    {command: "insertOrderedList", glyph: "format_list_numbered", title: qsTrId("editorNumbers")},
                    {command: "removeFormat", glyph: "format_clear", title: qsTrId("editorPlain")}
                ]

                SkinnedButton {
                    required property var modelData

                    objectName: modelData.command
                    skin: "editor/FormatButton"
                    description: modelData.title
                    onClicked: root.view.format(modelData.command)

                    Picture {
                        anchors.centerIn: parent
                        name: "glyph:" + parent.modelData.glyph
                        side: Theme.px(38)
                        color: enabled ? Theme.text : Theme.muted
                    }
                }
            }
        }
    }
    Slot {
        Layout.fillWidth: true
        Layout.fillHeight: true
        item: root.view.page
    }
}
