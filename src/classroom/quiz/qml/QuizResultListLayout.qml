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
        // A pasted heading may hold line breaks: it keeps to its one line, as a label does, and is cut at its end.
        maximumLineCount: 1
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

        delegate: QuizResultItemRender { view: root.view }
    }
}
