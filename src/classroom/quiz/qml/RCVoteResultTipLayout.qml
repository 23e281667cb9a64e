import QtQuick
import QtQuick.Controls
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
                ToolTip.visible: tipHover.hovered && modelData !== ""
                ToolTip.text: modelData
                // The shared hint would read tags and entities in a name as markup: it shows the names as written.
                ToolTip.onVisibleChanged: if (ToolTip.visible) ToolTip.toolTip.contentItem.textFormat = Text.PlainText

                HoverHandler { id: tipHover }
            }
        }
    }
}
