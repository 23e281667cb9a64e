import QtQuick
import QtQuick.Layouts
import Mirvala.Toolkit
import Mirvala.Quiz

// One question of the editor: its title, type, option fields and their buttons, and its delete button.
SkinnedPanel {
    id: row

    required property int index
    required property string label
    required property string questionTitle
    required property int questionType
    required property var fields
    required property bool essay
    required property bool canInc
    required property bool canDec
    // The question editor whose row this is.
    property QtObject editor

    objectName: "editorRow" + index
    width: ListView.view ? ListView.view.width - 12 : 400
    height: rowColumn.implicitHeight + 12
    skin: "shared/QuizRowSkin"

    ColumnLayout {
        id: rowColumn
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 6 }
        spacing: 4

        RowLayout {
            spacing: 6
            PlainText { objectName: "titleLbl"; text: row.label; font.pixelSize: 13; font.bold: true }
            SkinnedPanel {
                Layout.fillWidth: true
                Layout.preferredHeight: 26
                skin: "shared/VoteOptionBoxSkin"
                InputField {
                    objectName: "qTitle"
                    anchors { fill: parent; leftMargin: 6; rightMargin: 6 }
                    text: row.questionTitle
                    font.pixelSize: 13
                    Accessible.name: row.label
                    // A text that comes from the question, not from typing, is shown from its beginning.
                    onTextChanged: {
                        if (!activeFocus)
                            cursorPosition = 0
                        row.editor.setTitle(row.index, text)
                    }
                }
            }
            QuizChoiceBox {
                objectName: "qType"
                // Wide enough for "Multiple choices".
                Layout.preferredWidth: 132
                Layout.preferredHeight: 26
                skin: "quobel/UserDropDownListSkin"
                description: row.label
                entries: [qsTrId("QuizSingleChoice"), qsTrId("QuizMultiChoices"), qsTrId("QuizEssayQuestion")]
                current: row.questionType
                onChosen: (index) => row.editor.setType(row.index, index)
            }
            SkinnedButton {
                objectName: "deleteQuestion"
                width: 16; height: 16
                skin: "live/QuizDeleteQuestionButtonSkin"
                description: qsTrId("QuizDeleteQuestion")
                onClicked: row.editor.removeQuestion(row.index)
            }
        }
        Repeater {
            objectName: "optGroup"
            model: row.essay ? [] : row.fields
            SkinnedPanel {
                id: field
                required property int index
                required property string modelData
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.preferredHeight: 22
                skin: "shared/VoteOptionBoxSkin"
                InputField {
                    objectName: "option" + field.index
                    anchors { fill: parent; leftMargin: 6; rightMargin: 6 }
                    text: field.modelData
                    font.pixelSize: 12
                    Accessible.name: row.label + " " + (field.index + 1)
                    onTextChanged: {
                        if (!activeFocus)
                            cursorPosition = 0
                        row.editor.setOption(row.index, field.index, text)
                    }
                }
            }
        }
        Row {
            objectName: "deleteGp"
            visible: !row.essay
            Layout.leftMargin: 24
            spacing: 6
            SkinnedButton {
                objectName: "decOpt"
                enabled: row.canDec
                width: 26; height: 26
                skin: "live/QuizDeleteOptButtonSkin"
                description: qsTrId("QuizRemoveOption")
                onClicked: row.editor.decOpt(row.index)
            }
            SkinnedButton {
                objectName: "incOpt"
                enabled: row.canInc
                width: 26; height: 26
                skin: "live/QuizAddOptButtonSkin"
                description: qsTrId("voteAddOption")
                onClicked: row.editor.incOpt(row.index)
            }
        }
    }
}
