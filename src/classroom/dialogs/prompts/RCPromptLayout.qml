import QtQuick
import QtQuick.Layouts
import Mirvala.Dialogs
import Mirvala.Toolkit

// A prompt's text beside its picture, and its buttons in a centred row.
PopupFrame {
    id: root

    required property RCPromptBase view

    popup: view
    closable: view.closable
    spacing: 0

    component Buttons: Row {
        Layout.alignment: Qt.AlignHCenter
        spacing: 20

        Repeater {
            model: root.view.buttons

            SkinnedButton {
                required property PromptButton modelData

                objectName: modelData.objectName
                anchors.verticalCenter: parent.verticalCenter
                visible: modelData.shown
                width: modelData.width
                height: modelData.height
                skin: modelData.skin
                text: modelData.label
                description: modelData.label || modelData.tip
                font.pixelSize: 14
                onClicked: modelData.click()

                Tip {
                    visible: parent.hovered && text !== ""
                    text: modelData.tip
                }

                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
    }

    Item { Layout.fillHeight: true }
    Buttons { visible: root.view.buttonsFirst }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: root.view.buttonsFirst ? 16 : 0
        Layout.leftMargin: root.view.textWidth ? 5 : 20
        Layout.rightMargin: Layout.leftMargin
        spacing: 14

        Picture {
            objectName: "promptPicture"
            visible: root.view.picture !== ""
            name: root.view.picture
            side: 48
            color: Theme.accent
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 10

            Repeater {
                model: root.view.texts

                PlainText {
                    required property string modelData

                    Layout.fillWidth: true
                    Layout.maximumWidth: root.view.textWidth || -1
                    Layout.alignment: root.view.centred ? Qt.AlignHCenter : Qt.AlignLeft
                    text: modelData
                    color: root.view.centred ? "#969696" : Theme.text
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                    elide: Text.ElideNone
                    horizontalAlignment: root.view.centred ? Text.AlignHCenter : Text.AlignLeft
                }
            }
        }
    }
    PlainText {
        objectName: "footnote"
        Layout.alignment: Qt.AlignRight
        Layout.rightMargin: 20
        visible: text !== ""
        text: root.view.footnote
        color: "#969696"
        font.pixelSize: 14
    }
    Item { Layout.fillHeight: true }
    Buttons { visible: !root.view.buttonsFirst }
}
