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
    // A question just added comes into view; imported ones are read from the first.
    Connections {
        target: list.model
        function onQuestionAdded() { Qt.callLater(list.positionViewAtEnd) }
    }
    ScrollBar.vertical: ScrollBar {}

    delegate: QuizEditerItemRender { editor: list.model }
}
