import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirvala.Toolkit
import Mirvala.Quiz

ColumnLayout {
    id: root

    required property QuizResultList view

    spacing: 8

    PlainText {
        objectName: "quizTitle"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: root.view.QuizTle + "(" + root.view.quizType + ")"
        font.pixelSize: 16
        font.bold: true
    }
    ListView {
        id: list
        objectName: "resultList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        spacing: 10
        model: root.view.resultList
        ScrollBar.vertical: ScrollBar {}

        delegate: SkinnedPanel {
            id: row

            required property int index
            required property string qTitle
            required property string qType
            required property bool chart
            required property var labels
            required property var values
            required property real axisMaximum
            required property QtObject responses

            objectName: "result" + index
            width: list.width - 12
            height: rowColumn.implicitHeight + 16
            skin: "shared/QuizRowSkin"

            ColumnLayout {
                id: rowColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
                spacing: 6

                RowLayout {
                    PlainText { objectName: "qTitle"; text: row.qTitle; font.pixelSize: 14; Layout.fillWidth: true; wrapMode: Text.Wrap }
                    PlainText { objectName: "qType"; text: row.qType; color: Theme.muted; font.pixelSize: 12 }
                }
                // The column chart: one column per option, its height the count, on a value axis from 0.
                Item {
                    objectName: "scores"
                    visible: row.chart
                    Layout.fillWidth: true
                    Layout.preferredHeight: row.chart ? 150 : 0

                    Repeater {
                        model: 5
                        Rectangle {
                            required property int index
                            x: 28
                            width: parent.width - 28
                            y: 10 + (110 / 4) * index
                            height: 1
                            color: "#EEEEEE"
                        }
                    }
                    PlainText { x: 0; y: 2; text: Math.round(row.axisMaximum); font.pixelSize: 10; color: Theme.muted }
                    PlainText { x: 0; y: 112; text: "0"; font.pixelSize: 10; color: Theme.muted }
                    Row {
                        x: 36
                        y: 10
                        height: 110
                        spacing: 14

                        Repeater {
                            model: row.labels
                            Item {
                                id: column
                                required property int index
                                required property string modelData
                                readonly property real value: row.values[index] ?? 0
                                objectName: "column" + index
                                width: 54
                                height: 138

                                Rectangle {
                                    objectName: "bar"
                                    anchors { bottom: parent.bottom; bottomMargin: 28; horizontalCenter: parent.horizontalCenter }
                                    width: 30
                                    height: Math.max(0, Math.min(1, column.value / row.axisMaximum)) * 110
                                    color: Theme.accent
                                    radius: 2
                                }
                                PlainText {
                                    anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
                                    text: column.modelData
                                    font.pixelSize: 11
                                }
                                HoverHandler { id: barHover }
                                SkinnedPanel {
                                    objectName: "dataTip"
                                    visible: barHover.hovered
                                    z: 10
                                    x: parent.width - 10
                                    y: 0
                                    width: tipText.implicitWidth + 16
                                    height: tipText.implicitHeight + 10
                                    skin: "shared/VoteResultTipSkin"
                                    PlainText {
                                        id: tipText
                                        anchors.centerIn: parent
                                        // Read again whenever the row's counts change.
                                        text: row.values.length >= 0 ? root.view.datatipfunction(row.index, column.index) : ""
                                        font.pixelSize: 12
                                    }
                                }
                            }
                        }
                    }
                }
                Repeater {
                    model: row.chart ? null : row.responses
                    PlainText {
                        required property string answerText
                        objectName: "answer"
                        Layout.fillWidth: true
                        text: answerText
                        wrapMode: Text.Wrap
                        font.pixelSize: 13
                    }
                }
            }
        }
    }
}
