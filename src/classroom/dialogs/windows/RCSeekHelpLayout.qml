import QtQuick
import QtQuick.Layouts
import Mirvala.Dialogs
import Mirvala.Toolkit

PopupFrame {
    id: root

    required property RCSeekHelp view

    popup: view

    RowLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.topMargin: 6
        Layout.bottomMargin: 8
        spacing: 0

        Item {
            Layout.preferredWidth: 130
            Layout.fillHeight: true

            Picture {
                objectName: "seekHelpImg"
                x: 26
                anchors.verticalCenter: parent.verticalCenter
                name: "glyph:support_agent"
                side: 80
                color: Theme.accent
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 16

            // Where the machine's fonts run wider than the box, the words give way, so that the box keeps its size
            // and the number is read whole.
            RowLayout {
                Layout.fillWidth: true
                visible: root.view.hasMessenger
                spacing: 10

                PlainText { text: "1."; color: "#969696"; font.pixelSize: 14 }
                PlainText {
                    objectName: "qqHelp"
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    text: qsTrId("outsideHelp1")
                    color: "#969696"
                    font.pixelSize: 14
                }
            }
            Row {
                visible: root.view.hasMessenger
                spacing: 14

                SkinnedButton {
                    objectName: "qqButton1"
                    width: 104
                    height: 30
                    skin: "shared/SeekHelpQQButon1Skin"
                    description: qsTrId("seekHelpQQ1")
                    onClicked: root.view.qqButtonCliclHandler()

                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
                SkinnedButton {
                    objectName: "qqButton2"
                    width: 104
                    height: 30
                    skin: "shared/SeekHelpQQButon2Skin"
                    description: qsTrId("seekHelpQQ2")
                    onClicked: root.view.qqButtonCliclHandler()

                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                visible: root.view.hasPhone
                spacing: 10

                PlainText {
                    text: root.view.hasMessenger ? "2." : "1."
                    color: "#969696"
                    font.pixelSize: 14
                }
                PlainText {
                    objectName: "phoneHelp"
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    text: qsTrId("outsideHelp2")
                    color: "#969696"
                    font.pixelSize: 14
                }
                PlainText {
                    objectName: "phoneNumber"
                    text: root.view.phoneNumber
                    color: "#b9b23d"
                    font { pixelSize: 14; italic: true }
                }
            }
        }
    }
}
