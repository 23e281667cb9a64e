import QtQuick
import QtQuick.Layouts
import Mirvala.Toolkit
import Mirvala.Quiz

ColumnLayout {
    id: root

    required property RCVoteResult view

    spacing: 10

    RowLayout {
        Layout.preferredWidth: 455
        Layout.alignment: Qt.AlignHCenter
        PlainText { text: qsTrId("voteResult"); font.pixelSize: 14; font.bold: true; Layout.fillWidth: true }
        PlainText { objectName: "voteTotal"; text: root.view.totalText; font.pixelSize: 14; color: Theme.muted }
    }
    Column {
        objectName: "resultRows"
        Layout.alignment: Qt.AlignHCenter
        Layout.fillHeight: true
        spacing: 10

        Repeater {
            model: root.view.rows
            RCVoteResultItem {
                required property int index
                required property var model
                objectName: "resultRow" + index
                label: model.label
                barWidth: model.barWidth
                percentage: model.percentage
                onTipWanted: (x, y, bar) => root.view.showTip(index, x, y, bar)
            }
        }
    }
    Row {
        Layout.alignment: Qt.AlignHCenter
        spacing: 30

        SkinnedButton {
            objectName: "hideButton"
            width: 85
            height: 35
            skin: "shared/QuizPublishPollButtonSkin"
            text: qsTrId("voteHide")
            font.pixelSize: 14
            onClicked: root.view.hide()
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
        SkinnedButton {
            objectName: "stopButton"
            width: 85
            height: 35
            skin: "shared/VoteStopButtonSkin"
            text: qsTrId("voteStop")
            font.pixelSize: 14
            onClicked: root.view.stop()
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}
