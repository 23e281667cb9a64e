import QtQuick
import QtQuick.Layouts
import Mirvala.Phone
import Mirvala.Toolkit

// One input of a form behind its icon or label. A tap anywhere on the row starts editing.
Rectangle {
    id: root

    property string picture
    property string label
    property alias field: field
    default property alias trailing: row.data

    Layout.fillWidth: true
    implicitHeight: MobileAdapter.LoginInputHeight + Theme.px(12)
    radius: Theme.px(12)
    color: Theme.surface
    border { width: 2; color: field.activeFocus ? Theme.accent : Theme.line }

    data: [
        MouseArea {
            anchors.fill: parent
            onClicked: field.edit()
        },
        RowLayout {
            id: row
            anchors { fill: parent; leftMargin: Theme.px(24); rightMargin: Theme.px(12) }
            spacing: Theme.px(20)

            Picture {
                visible: root.picture
                name: root.picture
                side: Theme.px(40)
                color: field.activeFocus ? Theme.accent : Theme.muted
            }
            PlainText {
                visible: root.label
                Layout.preferredWidth: MobileAdapter.SetLabelWidth
                text: root.label
                color: Theme.muted
                font.pixelSize: MobileAdapter.LoginInputFontSize
            }
            InputField {
                id: field
                Layout.fillWidth: true
                Layout.fillHeight: true
                font.pixelSize: MobileAdapter.LoginInputFontSize
                activeFocusOnTab: true
                Accessible.name: root.label || placeholderText
            }
        }
    ]
}
