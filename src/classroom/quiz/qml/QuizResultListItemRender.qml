import QtQuick
import Mirvala.Toolkit

// One essay answer: the respondent's name, a full-width colon and the answer, as the record holds it.
PlainText {
    required property string answerText

    objectName: "answer"
    text: answerText
    wrapMode: Text.Wrap
    font.pixelSize: 13
}
