import QtQuick
import QtQuick.Layouts
import Mirvala.Desktop
import Mirvala.Toolkit

// The whole page in one colour; in its middle a 570 × 270 row: the logo column and the text column.
Rectangle {
    id: root

    required property RCFullPagePrompt view

    color: view.background

    component Line: PlainText {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: "微软雅黑,Arial"
    }

    RowLayout {
        anchors.centerIn: parent
        width: 570
        height: 270
        spacing: 0

        Item {
            Layout.preferredWidth: 160
            Layout.fillHeight: true

            Picture {
                objectName: "logo"
                x: 50
                y: 50
                side: 80
                name: "zendry/logo"
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 55
            spacing: 25

            ColumnLayout {
                objectName: "headlines"
                Layout.fillHeight: false
                Layout.fillWidth: true
                Layout.preferredHeight: root.view.headlineHeight
                spacing: 12

                Line { objectName: "firstHeadline"; text: root.view.firstHeadline; color: "#ffffff"; font.pixelSize: 25 }
                Line {
                    objectName: "secondHeadline"
                    visible: text !== ""
                    text: root.view.secondHeadline
                    color: "#ffffff"
                    font.pixelSize: 25
                }
                Item { Layout.fillHeight: true }
            }
            ColumnLayout {
                objectName: "details"
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 12

                Repeater {
                    model: root.view.details

                    Line {
                        required property string modelData
                        objectName: "detail"
                        text: modelData
                        color: root.view.detailColor
                        font.pixelSize: 16
                    }
                }
                Item { Layout.fillHeight: true }
            }
        }
    }
}
