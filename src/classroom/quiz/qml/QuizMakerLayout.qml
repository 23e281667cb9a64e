import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirvala.Toolkit
import Mirvala.Quiz

PopupFrame {
    id: root

    required property QuizMaker view
    readonly property bool editing: root.view.currView === "editor"

    popup: view
    spacing: 10
    bottomPadding: 12

    RowLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        spacing: 10

        SkinnedPanel {
            objectName: "addQuestionPanel"
            visible: root.editing
            Layout.preferredWidth: 146
            Layout.fillHeight: true
            skin: "shared/QuizPanelSkin"

            Column {
                anchors { fill: parent; topMargin: 10 }
                spacing: 10

                PlainText { text: qsTrId("QuizNormalQuestionType"); font.pixelSize: 13; font.bold: true; anchors.horizontalCenter: parent.horizontalCenter }
                Repeater {
                    model: [["addSingle", "shared/QuizAddSimpleQuestionButtonSkin", "QuizSingleChoice"],
                            ["addMulti", "shared/QuizAddMultiQuestionButtonSkin", "QuizMultiChoices"],
                            ["addEssay", "shared/QuizAddEssayQuestionButtonSkin", "QuizEssayQuestion"]]
                    SkinnedButton {
                        required property int index
                        required property var modelData
                        objectName: modelData[0]
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 120
                        height: 34
                        skin: modelData[1]
                        description: qsTrId(modelData[2])
                        onClicked: root.view.addQuestion(index)
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                    }
                }
                PlainText {
                    width: 126
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTrId("QuizPrompt")
                    color: Theme.muted
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                }
            }
        }

        ColumnLayout {
            visible: root.editing
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 8

            GridLayout {
                objectName: "quizHeader"
                columns: 2
                Layout.fillWidth: true
                rowSpacing: 6

                PlainText { text: qsTrId("QuizTitle"); font.pixelSize: 13 }
                SkinnedPanel {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 28
                    skin: "shared/VoteOptionBoxSkin"
                    InputField {
                        objectName: "titleInput"
                        anchors { fill: parent; leftMargin: 6; rightMargin: 6 }
                        placeholderText: qsTrId("QuiHelp")
                        text: root.view.quizTitle
                        font.pixelSize: 13
                        Accessible.name: qsTrId("QuizTitle")
                        onTextChanged: root.view.quizTitle = text
                    }
                }
                PlainText { text: qsTrId("QuizType"); font.pixelSize: 13 }
                QuizChoiceBox {
                    objectName: "quizType"
                    Layout.preferredWidth: 160
                    Layout.preferredHeight: 28
                    skin: "quobel/UserDropDownListSkin"
                    borderColor: "#e9e8e9"
                    description: qsTrId("QuizType")
                    entries: root.view.quizTypes
                    current: root.view.quizTypeIndex
                    onChosen: (index) => root.view.quizTypeIndex = index
                }
                PlainText { text: qsTrId("QuizGreetings"); font.pixelSize: 13 }
                SkinnedPanel {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 28
                    skin: "shared/VoteOptionBoxSkin"
                    InputField {
                        objectName: "greetingInput"
                        anchors { fill: parent; leftMargin: 6; rightMargin: 6 }
                        text: root.view.greeting
                        font.pixelSize: 13
                        Accessible.name: qsTrId("QuizGreetings")
                        onTextChanged: root.view.greeting = text
                    }
                }
            }
            QuizEditorListView {
                objectName: "editorList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                model: root.view.editorList
            }
        }

        Slot {
            objectName: "quizContent"
            visible: !root.editing
            item: root.view.content
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    RowLayout {
        objectName: "quizMenu"
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        spacing: 10

        SkinnedButton {
            objectName: "importButton"
            visible: root.view.hostMenu
            width: 80; height: 32
            skin: "shared/QuizFlieControlButtonSkin"
            text: qsTrId("QuizImportFrom")
            font.pixelSize: 13
            onClicked: root.view.importFrom()
        }
        SkinnedButton {
            objectName: "exportButton"
            visible: root.view.hostMenu
            width: 80; height: 32
            skin: "shared/QuizFlieControlButtonSkin"
            text: qsTrId("QuizSaveAs")
            font.pixelSize: 13
            onClicked: root.view.saveAs()
        }
        Item { Layout.fillWidth: true }
        SkinnedButton {
            objectName: "publishButton"
            visible: root.view.hostMenu
            width: 85; height: 35
            skin: "shared/QuizPublishPollButtonSkin"
            selected: root.view.published
            text: qsTrId(root.view.published ? "QuizStop" : "QuizPublish")
            font.pixelSize: 14
            // Stop stands where Publish was: a double click publishes once.
            mergesQuickClicks: true
            onClicked: root.view.togglePublish()
        }
        SkinnedButton {
            objectName: "commitButton"
            visible: !root.view.hostMenu
            width: 85; height: 35
            skin: "shared/QuizPublishPollButtonSkin"
            text: qsTrId("QuizCommit")
            font.pixelSize: 14
            onClicked: root.view.commit()
        }
    }
}
