import QtQuick
import QtQuick.Layouts
import Mirvala.Desktop
import Mirvala.Toolkit

// A picture, what may be uploaded, and the button that chooses the file.
Item {
    id: root

    required property RCDocumentUpload view

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 36

        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: 110
            Layout.fillHeight: false
            spacing: 16

            Picture { Layout.alignment: Qt.AlignHCenter; side: 48; name: "zendry/upload" }
            PlainText {
                Layout.alignment: Qt.AlignHCenter
                text: qsTrId("ZendryUpload")
                color: "#333333"
                font.pixelSize: 16
                font.family: "微软雅黑,Arial"
            }
            PlainText {
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: 440
                text: qsTrId("ZendrySupport")
                color: "#8E9DA8"
                font.pixelSize: 12
                font.family: "微软雅黑,Arial"
            }
        }
        SkinnedButton {
            objectName: "choseFile"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 234
            implicitHeight: 36
            skin: "zendry/ChoseFileButtonSkin"
            text: qsTrId("ZendryChoseFile")
            font.pixelSize: 14
            onClicked: root.view.chooseFile()

            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}
