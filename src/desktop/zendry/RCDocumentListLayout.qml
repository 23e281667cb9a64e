import QtQuick
import QtQuick.Layouts
import Mirvala.Desktop
import Mirvala.Toolkit

// 475 × 305: the column heads, five rows, and the pager.
Item {
    id: root

    required property RCDocumentList view

    component Head: PlainText {
        color: "#4D5D69"
        font.pixelSize: 12
        font.family: "微软雅黑,Arial"
    }
    component Pager: PlainText {
        id: pager

        signal activated

        color: "#A0A8B0"
        font.pixelSize: 12
        font.family: "微软雅黑,Arial"
        Accessible.role: Accessible.Button

        TapHandler { onTapped: pager.activated() }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: 475
        height: 305
        spacing: 0

        RowLayout {
            objectName: "columnHeads"
            Layout.fillHeight: false
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            spacing: 0

            Item { Layout.preferredWidth: 30 }
            Head { Layout.preferredWidth: 165; text: qsTrId("ZendryDocName") }
            Head { Layout.preferredWidth: 45; text: qsTrId("ZendryPage"); opacity: 0 }
            Head { Layout.preferredWidth: 130; text: qsTrId("ZendryUploadTime") }
            Head { Layout.preferredWidth: 130; text: qsTrId("ZendrySize") }
        }
        Column {
            objectName: "rows"
            Layout.fillWidth: true
            Layout.preferredHeight: 230

            Repeater {
                model: root.view.rows

                Slot {
                    required property var modelData
                    width: 475
                    height: 38
                    item: modelData
                }
            }
        }
        RowLayout {
            objectName: "pager"
            Layout.fillHeight: false
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: 35
            spacing: 40

            Pager { objectName: "prePage"; text: "< " + qsTrId("ZendryPrePage"); onActivated: root.view.prePage() }
            Pager { objectName: "nextPage"; text: qsTrId("ZendryNextPage") + " >"; onActivated: root.view.nextPage() }
        }
    }
}
