import QtQuick
import Mirvala.Phone
import Mirvala.Toolkit

// A large picture above a sentence, shown where there is nothing else to show.
Column {
    property alias picture: image.name
    property alias text: label.text
    property alias fontSize: label.font.pixelSize

    anchors.centerIn: parent
    width: parent.width * 0.8
    spacing: Theme.px(32)

    Picture {
        id: image
        anchors.horizontalCenter: parent.horizontalCenter
        side: Theme.px(200)
    }
    PlainText {
        id: label
        width: parent.width
        color: Theme.muted
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
}
