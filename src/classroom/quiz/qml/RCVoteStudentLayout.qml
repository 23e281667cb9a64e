import QtQuick
import QtQuick.Layouts
import Mirvala.Toolkit
import Mirvala.Quiz

SkinnedPanel {
    id: root

    required property RCVoteStudent view

    skin: "shared/VoteStudentBgSkin"

    // What the answers need side by side: a choice as wide as its answer and at least 96 px, a blank its own width.
    readonly property real answersNeed: {
        let need = 0
        for (let i = 0; i < answers.count; ++i) {
            const answer = answers.itemAt(i)
            if (answer)
                need += answer.need + 6
        }
        return need
    }
    // Between the side panels of a window little wider than 1024 px the bar has less room than its clock, its buttons
    // and its answers take in one row; the answers then go to a row of their own below, across the whole bar.
    readonly property bool compact: width - 20 - 20 - (view.clockVisible ? 180 : 0) - 255 < answersNeed

    InputBarrier { anchors.fill: parent; takesFingersBeneath: false }

    GridLayout {
        objectName: "blocks"
        anchors { fill: parent; leftMargin: 10; rightMargin: 10; topMargin: root.compact ? 6 : 0; bottomMargin: root.compact ? 6 : 0 }
        columns: root.compact ? 2 : 3
        columnSpacing: 10
        rowSpacing: 4

        ColumnLayout {
            objectName: "clockBlock"
            visible: root.view.clockVisible
            Layout.preferredWidth: 170
            Layout.row: 0
            Layout.column: 0
            spacing: root.compact ? 2 : 6

            PlainText { text: qsTrId("voteAnswerTime"); font.pixelSize: 13; color: "white"; Layout.alignment: Qt.AlignHCenter }
            SkinnedPanel {
                Layout.preferredWidth: 160
                Layout.preferredHeight: 44
                Layout.alignment: Qt.AlignHCenter
                skin: "shared/VoteClockSkin"

                Row {
                    anchors.centerIn: parent
                    spacing: 3
                    Picture { name: "glyph:schedule"; width: 20; height: 20; color: Theme.accent; anchors.verticalCenter: parent.verticalCenter }
                    PlainText { objectName: "minutes"; text: root.view.minutes; font.pixelSize: 22; font.bold: true; anchors.verticalCenter: parent.verticalCenter }
                    PlainText { text: qsTrId("voteMinute"); font.pixelSize: 13; anchors.verticalCenter: parent.verticalCenter }
                    PlainText { objectName: "seconds"; text: root.view.seconds; font.pixelSize: 22; font.bold: true; anchors.verticalCenter: parent.verticalCenter }
                    PlainText { text: qsTrId("voteSecond"); font.pixelSize: 13; anchors.verticalCenter: parent.verticalCenter }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.row: root.compact ? 1 : 0
            Layout.column: root.compact ? 0 : 1
            Layout.columnSpan: root.compact ? 2 : 1
            spacing: 4

            // Each answer takes an even share of the area. A layout in its place was not laid out again when the bar
            // turned compact without a clock, and left every answer 0 px wide.
            Row {
                objectName: "answerArea"
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 5

                Repeater {
                    id: answers
                    model: root.view.labels
                    Item {
                        required property int index
                        required property string modelData
                        readonly property real need: root.view.fill ? blank.width : Math.max(96, choice.implicitWidth)
                        width: (parent.width - parent.spacing * (answers.count - 1)) / Math.max(answers.count, 1)
                        height: parent.height

                        RCVoteRadioButton {
                            id: choice
                            objectName: "choice" + parent.index
                            visible: !root.view.fill
                            anchors.centerIn: parent
                            // As wide as its answer needs, and as the bar allows.
                            width: Math.min(Math.max(96, implicitWidth), parent.width - 6)
                            label: parent.modelData
                            selected: root.view.selected === parent.index
                            onClicked: root.view.selected = parent.index
                        }
                        RCVoteFillOption {
                            id: blank
                            objectName: "blank" + parent.index
                            visible: root.view.fill
                            anchors.centerIn: parent
                            onAnswerChanged: root.view.setBlank(parent.index, answer)
                        }
                    }
                }
            }
            PlainText {
                objectName: "sendError"
                visible: root.view.error !== ""
                text: root.view.error
                color: Theme.danger
                font.pixelSize: 13
                Layout.alignment: Qt.AlignHCenter
            }
        }

        Row {
            Layout.preferredWidth: 255
            Layout.row: 0
            Layout.column: root.compact ? 1 : 2
            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            spacing: 20

            SkinnedButton {
                objectName: "submitButton"
                width: 105
                height: 40
                skin: "shared/VoteSubmitButtonSkin"
                text: qsTrId("voteSubmit")
                font.pixelSize: 20
                onClicked: root.view.submit()
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
            SkinnedButton {
                objectName: "abandonButton"
                width: 105
                height: 40
                skin: "shared/VoteStopButtonSkin"
                text: qsTrId("voteAbandon")
                font.pixelSize: 20
                onClicked: root.view.abandon()
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
    }
}
