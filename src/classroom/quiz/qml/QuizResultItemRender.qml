import QtQuick
import QtQuick.Layouts
import Mirvala.Toolkit
import Mirvala.Quiz

// One question's results: a column chart of its options with their tips, or its essay answers.
SkinnedPanel {
    id: row

    required property int index
    required property string qTitle
    required property string qType
    required property bool chart
    required property var labels
    required property var values
    required property real axisMaximum
    required property QtObject responses
    // The list whose row this is.
    property QtObject view

    objectName: "result" + index
    width: ListView.view ? ListView.view.width - 12 : 400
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
            id: chartArea
            objectName: "scores"
            visible: row.chart
            Layout.fillWidth: true
            Layout.preferredHeight: row.chart ? 150 : 0

            Repeater {
                model: 5
                Hairline {
                    required property int index
                    x: 28
                    width: parent.width - 28
                    y: 10 + (110 / 4) * index
                    color: "#EEEEEE"
                }
            }
            PlainText { x: 0; y: 2; text: Math.round(row.axisMaximum); font.pixelSize: 10; color: Theme.muted }
            PlainText { x: 0; y: 112; text: "0"; font.pixelSize: 10; color: Theme.muted }
            Row {
                id: columns
                // The options share the chart's width, as a column chart's categories do: a question may have ten
                // options, and an imported one more, which columns of a fixed width would push out of sight.
                readonly property real pitch: Math.min(68, (parent.width - x) / Math.max(1, row.labels.length))
                x: 36
                y: 10
                height: 110
                spacing: pitch * 14 / 68

                Repeater {
                    model: row.labels
                    Item {
                        id: column
                        required property int index
                        required property string modelData
                        readonly property real value: row.values[index] ?? 0
                        objectName: "column" + index
                        // The tip reaches over the columns to its right, which would otherwise be drawn over it.
                        z: barHover.hovered ? 1 : 0
                        width: columns.pitch - columns.spacing
                        height: 138

                        Rectangle {
                            objectName: "bar"
                            anchors { bottom: parent.bottom; bottomMargin: 28; horizontalCenter: parent.horizontalCenter }
                            width: Math.min(30, column.width)
                            height: Math.max(0, Math.min(1, column.value / row.axisMaximum)) * 110
                            color: Theme.accent
                            radius: 2
                        }
                        PlainText {
                            objectName: "label"
                            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
                            width: Math.min(implicitWidth, columns.pitch)
                            horizontalAlignment: Text.AlignHCenter
                            text: column.modelData
                            font.pixelSize: 11
                        }
                        HoverHandler { id: barHover }
                        // The names of a whole class may answer one option: the tip wraps them within the chart,
                        // and stands to the left of its column where the chart ends first.
                        SkinnedPanel {
                            id: dataTip
                            readonly property real columnLeft: columns.x + column.x
                            // Read again whenever the row's counts change.
                            readonly property var lines:
                                row.values.length >= 0 ? row.view.datatipfunction(row.index, column.index).split("\n") : []
                            // The widest of its lines as the type measures them: a wrapped text's own implicit
                            // width runs its lines together and follows the width it is given.
                            readonly property real widestLine: {
                                let widest = 0
                                for (const line of lines)
                                    widest = Math.max(widest, fontMetrics.advanceWidth(line))
                                return Math.ceil(widest) + 1
                            }

                            objectName: "dataTip"
                            visible: barHover.hovered
                            z: 10
                            x: Math.max(-columnLeft, Math.min(parent.width - 10, chartArea.width - columnLeft - width))
                            y: 0
                            width: Math.min(widestLine + 16, chartArea.width)
                            height: tipText.height + 10
                            skin: "shared/VoteResultTipSkin"
                            // One text per line, so that each takes its own direction: under a right-to-left option
                            // a count in one text would read "(%50)1".
                            Column {
                                id: tipText
                                readonly property int maximumLineCount:
                                    Math.max(3, Math.floor((chartArea.height - 20) / fontMetrics.height))
                                readonly property real contentWidth: {
                                    let widest = 0
                                    for (let i = 0; i < tipLines.count; ++i)
                                        widest = Math.max(widest, tipLines.itemAt(i)?.contentWidth ?? 0)
                                    return widest
                                }
                                function linesBefore(line) {
                                    let lines = 0
                                    for (let i = 0; i < line; ++i)
                                        lines += tipLines.itemAt(i)?.lineCount ?? 1
                                    return lines
                                }

                                objectName: "tipText"
                                x: 8
                                y: 5
                                width: parent.width - 16
                                Repeater {
                                    id: tipLines
                                    model: dataTip.lines
                                    PlainText {
                                        required property int index
                                        required property string modelData
                                        objectName: "tipLine" + index
                                        width: tipText.width
                                        wrapMode: Text.Wrap
                                        // Within the chart's height, each line leaves one to every line after it.
                                        maximumLineCount: Math.max(1, tipText.maximumLineCount
                                            - tipText.linesBefore(index) - (tipLines.count - 1 - index))
                                        elide: Text.ElideRight
                                        text: modelData
                                        font.pixelSize: 12
                                    }
                                }
                                FontMetrics { id: fontMetrics; font: tipLines.itemAt(0)?.font ?? Qt.font({pixelSize: 12}) }
                            }
                        }
                    }
                }
            }
        }
        Repeater {
            model: row.chart ? null : row.responses
            QuizResultListItemRender { Layout.fillWidth: true }
        }
    }
}
