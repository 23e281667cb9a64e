import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirvala.Toolkit
import Mirvala.Quiz

ColumnLayout {
    id: root

    required property QuizQuestionList view

    spacing: 8

    PlainText {
        objectName: "quizTitle"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: root.view.QuizTle + "(" + root.view.quizType + ")"
        font.pixelSize: 16
        font.bold: true
    }
    PlainText {
        objectName: "quizGreeting"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: root.view.quizGreetings
        color: Theme.muted
        font.pixelSize: 13
    }
    ListView {
        id: list
        objectName: "questionList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        spacing: 10
        model: root.view.questionList
        ScrollBar.vertical: ScrollBar {}

        delegate: SkinnedPanel {
            id: row

            required property int index
            required property string qTitle
            required property string qType
            required property int type
            required property var options
            required property var chosen
            required property string essay

            objectName: "question" + index
            width: list.width - 12
            height: rowColumn.implicitHeight + 16
            skin: "shared/QuizRowSkin"

            ColumnLayout {
                id: rowColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
                spacing: 4

                RowLayout {
                    PlainText { objectName: "qTitle"; text: row.qTitle; font.pixelSize: 14; Layout.fillWidth: true; wrapMode: Text.Wrap }
                    PlainText { objectName: "qType"; text: row.qType; color: Theme.muted; font.pixelSize: 12 }
                }
                Repeater {
                    model: row.type === 0 || row.type === 1 ? row.options : []
                    SkinnedButton {
                        required property int index
                        required property string modelData
                        objectName: "option" + index
                        Layout.preferredWidth: Math.min(rowColumn.width, 530)
                        height: 28
                        skin: row.type === 0 ? "shared/QuizRadioSkin" : "shared/QuizCheckSkin"
                        text: modelData
                        font.pixelSize: 13
                        selected: row.chosen[index] === true
                        Accessible.role: row.type === 0 ? Accessible.RadioButton : Accessible.CheckBox
                        onClicked: root.view.choose(row.index, index, row.type === 0 ? true : !selected)
                    }
                }
                SkinnedPanel {
                    visible: row.type !== 0 && row.type !== 1
                    Layout.fillWidth: true
                    Layout.preferredHeight: 30
                    skin: "shared/VoteOptionBoxSkin"
                    InputField {
                        objectName: "essay"
                        anchors { fill: parent; leftMargin: 6; rightMargin: 6 }
                        text: row.essay
                        font.pixelSize: 13
                        Accessible.name: row.qTitle
                        onTextChanged: root.view.setEssay(row.index, text)
                    }
                }
            }
        }
    }
}
