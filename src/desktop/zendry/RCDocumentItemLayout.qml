import QtQuick
import QtQuick.Layouts
import Mirvala.Desktop
import Mirvala.Toolkit

// One row of 475 × 38: picture, name, upload date, size and the open button.
RowLayout {
    id: root

    required property RCDocumentItem view

    spacing: 8

    component Cell: PlainText {
        id: cell

        maximumLineCount: 1
        color: "#333333"
        font.pixelSize: 12
        font.family: "微软雅黑,Arial"

        HoverHandler { id: hover }
        Tip { visible: hover.hovered && cell.truncated; text: cell.text }
    }

    Picture { side: 20; name: "zendry/document" }
    Cell { objectName: "docName"; Layout.preferredWidth: 132; text: root.view.docName }
    Cell { Layout.preferredWidth: 37; text: root.view.docPage; opacity: 0 }
    Cell { objectName: "docUploadDate"; Layout.preferredWidth: 122; text: root.view.docUploadDate; font.pixelSize: 11 }
    Cell { objectName: "docSize"; Layout.preferredWidth: 67; text: root.view.docSize }
    SkinnedButton {
        objectName: "openButton"
        implicitWidth: 55
        implicitHeight: 25
        skin: "zendry/OpenDocumentButtonSkin"
        text: qsTrId("Open")
        font.pixelSize: 12
        onClicked: root.view.open()

        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
}
