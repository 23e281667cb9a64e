import QtQuick
import Mirvala.Toolkit
import Mirvala.Quiz

SkinnedPanel {
    id: root

    required property RCVoteResultTip view

    skin: "shared/VoteResultTipSkin"

    Column {
        anchors { fill: parent; margins: 10 }
        spacing: 4

        Repeater {
            model: [root.view.firstLine, root.view.secondLine]
            PlainText {
                required property string modelData
                objectName: "tipLine"
                width: 330
                text: modelData
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                font.pixelSize: 13

                HoverHandler { id: tipHover }
                Tip { visible: tipHover.hovered && parent.modelData !== ""; text: parent.modelData }
            }
        }
    }
}
