import QtQuick
import QtQuick.Layouts
import Mirvala.Recording
import Mirvala.Toolkit

Rectangle {
    id: root

    required property RCRecordSeekPoints view

    color: "white"
    border.color: "#CACECF"

    // The playback bar, which every movement of the mouse brings, lies over the panel's foot: 40 high in a class and
    // 64 across the record player. The last rows scroll up above it.
    readonly property int barRoom: 64

    ColumnLayout {
        anchors { fill: parent; margins: 1 }
        spacing: 0

        PlainText {
            objectName: "shamTitle"
            visible: root.view.showsRecordList
            Layout.fillWidth: true
            // The narrow column of the classroom breaks the line rather than cut off what is replaying.
            Layout.preferredHeight: Math.max(28, implicitHeight)
            leftPadding: 8
            rightPadding: 8
            topPadding: 4
            bottomPadding: 4
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            font.pixelSize: 12
            color: Theme.text
            text: root.view.shamTitle
        }
        ShamLiveDataGrid {
            objectName: "recordList"
            visible: root.view.showsRecordList
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: root.view.recordList
            currentIndex: root.view.selectedRecord
            alternatingRowColors: ["#FFFFFF", "#F7F9FA"]
            columns: [{role: "name", title: qsTrId("RecordListName"), width: 0},
                      {role: "startTime", title: qsTrId("RecordListStartTime"), width: 128}]
            footRoom: root.barRoom
            onRowChosen: row => root.view.recordListSelectionChangeHandler(row)
        }
        ShamLiveDataGrid {
            objectName: "recordDocList"
            visible: !root.view.showsRecordList
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: root.view.recordDocList
            currentIndex: root.view.selectedDoc
            alternatingRowColors: ["#FFFFFF", "#F7F9FA"]
            columns: [{role: "document", title: qsTrId("RecordListDocument"), width: root.view.documentColumnWidth},
                      {role: "title", title: qsTrId("RecordListPage"), width: 0}]
            footRoom: root.barRoom
            onRowChosen: row => root.view.recordDocListSelectionChangeHandler(row)
        }
    }
}
