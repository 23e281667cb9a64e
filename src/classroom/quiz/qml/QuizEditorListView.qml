import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirvala.Toolkit
import Mirvala.Quiz

// The rows of the question editor: title, type, option fields and their buttons, and the delete button.
ListView {
    id: list

    clip: true
    spacing: 8
    activeFocusOnTab: false
    // A question just added comes into view.
    onCountChanged: Qt.callLater(positionViewAtEnd)
    ScrollBar.vertical: ScrollBar {}

    delegate: SkinnedPanel {
        id: row

        required property int index
        required property string label
        required property string questionTitle
        required property int questionType
        required property var fields
        required property bool essay
        required property bool canInc
        required property bool canDec

        objectName: "editorRow" + index
        width: list.width - 12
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
                        onTextChanged: list.model.setTitle(row.index, text)
                    }
                }
                QuizChoiceBox {
                    objectName: "qType"
                    Layout.preferredWidth: 96
                    Layout.preferredHeight: 26
                    skin: "quobel/UserDropDownListSkin"
                    description: row.label
                    entries: [qsTrId("QuizSingleChoice"), qsTrId("QuizMultiChoices"), qsTrId("QuizEssayQuestion")]
                    current: row.questionType
                    onChosen: (index) => list.model.setType(row.index, index)
                }
                SkinnedButton {
                    objectName: "deleteQuestion"
                    width: 16; height: 16
                    skin: "shared/VoteDeleteButtonSkin"
                    description: qsTrId("Close")
                    onClicked: list.model.removeQuestion(row.index)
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
                        onTextChanged: list.model.setOption(row.index, field.index, text)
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
                    skin: "shared/QuizOptionCountButtonSkin"
                    text: "−"
                    description: "decOpt"
                    onClicked: list.model.decOpt(row.index)
                }
                SkinnedButton {
                    objectName: "incOpt"
                    enabled: row.canInc
                    width: 26; height: 26
                    skin: "shared/QuizOptionCountButtonSkin"
                    text: "+"
                    description: "incOpt"
                    onClicked: list.model.incOpt(row.index)
                }
            }
        }
    }
}
