import QtQuick
import Mirvala.Toolkit

// A framed section with its caption set into the top border. The page sets the height and adds the content.
SkinnedPanel {
    id: root

    property string title
    property int titleWordWidth: 90
    property color titleColor: "#000000"
    default property alias content: inner.data

    width: 331
    skin: "live/MediaSettingTitleBoxBgSkin"

    Item {
        id: inner
        anchors { fill: parent; topMargin: 18; leftMargin: 23; rightMargin: 12; bottomMargin: 8 }
    }
    Rectangle {
        objectName: "titleBg"
        x: 23
        y: -2 - height / 2
        width: root.titleWordWidth
        height: 18
        color: "#FFFFFF"

        PlainText {
            anchors.centerIn: parent
            text: root.title
            color: root.titleColor
            font.pixelSize: 13
            font.family: "微软雅黑,Arial"
        }
    }
}
