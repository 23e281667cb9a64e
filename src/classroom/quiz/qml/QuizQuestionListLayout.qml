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
        // A pasted heading may hold line breaks: it keeps to its one line, as a label does, and is cut at its end.
        maximumLineCount: 1
        font.pixelSize: 16
        font.bold: true
    }
    PlainText {
        objectName: "quizGreeting"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: root.view.quizGreetings
        maximumLineCount: 1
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

        delegate: QuizQuestionItemRender { view: root.view }
    }
}
