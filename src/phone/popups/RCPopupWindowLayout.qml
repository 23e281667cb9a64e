import QtQuick
import Mirvala.Phone
import Mirvala.Toolkit

Rectangle {
    id: root

    required property RCPopupWindow view

    radius: Theme.px(16)
    color: Theme.night

    PlainText {
        objectName: "content"
        anchors { fill: parent; margins: Theme.px(12) }
        text: root.view.content
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        fontSizeMode: Text.Fit
        minimumPixelSize: Theme.px(20)
    }
}
