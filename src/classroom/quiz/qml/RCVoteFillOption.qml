import QtQuick
import Mirvala.Toolkit

// One blank of the answering bar; `answer` is its text exactly as typed.
SkinnedPanel {
    id: option

    readonly property alias answer: input.text

    width: 60
    height: 36
    skin: "shared/VoteOptionBoxSkin"

    InputField {
        id: input
        objectName: "input"
        anchors { fill: parent; leftMargin: 4; rightMargin: 4 }
        placeholderText: qsTrId("voteFillPrompt")
        font.pixelSize: 13
        Accessible.name: qsTrId("voteFillPrompt")
    }
}
