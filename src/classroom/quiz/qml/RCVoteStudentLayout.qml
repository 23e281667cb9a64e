import QtQuick
import QtQuick.Layouts
import Mirvala.Toolkit
import Mirvala.Quiz

SkinnedPanel {
    id: root

    required property RCVoteStudent view

    skin: "shared/VoteStudentBgSkin"

    InputBarrier { anchors.fill: parent }

    RowLayout {
        anchors { fill: parent; leftMargin: 10; rightMargin: 10 }
        spacing: 10

        ColumnLayout {
            objectName: "clockBlock"
            visible: root.view.clockVisible
            Layout.preferredWidth: 170
            spacing: 6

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
            spacing: 4

            RowLayout {
                objectName: "answerArea"
                Layout.fillWidth: true
                Layout.fillHeight: true

                Repeater {
                    model: root.view.labels
                    Item {
                        required property int index
                        required property string modelData
                        Layout.fillWidth: true
                        Layout.fillHeight: true

                        RCVoteRadioButton {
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
