import QtQuick
import QtQuick.Layouts
import Mirvala.Desktop
import Mirvala.Toolkit

// 510 × 380: the title bar, a row of three tabs and the content area below.
PopupFrame {
    id: root

    required property RCDocument view

    popup: view
    spacing: 0
    bottomPadding: 0
    implicitWidth: 510
    implicitHeight: 380

    component Tab: SkinnedButton {
        required property string kind

        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 170
        skin: "zendry/DocmentToggleButtonSkin"
        selected: root.view.viewKind === kind
        font.pixelSize: 13
        font.family: "微软雅黑,Arial"
        onClicked: root.view.chooseTab(kind)

        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    RowLayout {
        objectName: "tabRow"
        Layout.fillWidth: true
        Layout.fillHeight: false
        Layout.preferredHeight: 35
        spacing: 0

        Tab { objectName: "uploadTab"; kind: "upload.view"; text: qsTrId("ZendryUploadFile") }
        Tab { objectName: "myFilesTab"; kind: "mydoc.view"; text: qsTrId("ZendryMyFile") }
        Tab { objectName: "systemFilesTab"; kind: "sysdoc.view"; text: qsTrId("ZendrySysFile") }
    }
    Item {
        objectName: "contentArea"
        Layout.fillWidth: true
        Layout.fillHeight: true

        Slot {
            anchors.fill: parent
            visible: root.view.viewKind === "upload.view" && !root.view.progressShown
            item: root.view.uploadView
        }
        PlainText {
            objectName: "progressDisplay"
            anchors.fill: parent
            visible: root.view.viewKind === "upload.view" && root.view.progressShown
            horizontalAlignment: Text.AlignHCenter
            text: root.view.progressText
            color: "#8E9DA8"
            font.pixelSize: 20
            font.family: "微软雅黑,Arial"
        }
        Slot {
            anchors.fill: parent
            visible: root.view.viewKind !== "upload.view"
            item: root.view.listView
        }
    }
}
