import QtQuick
import Mirvala.Devices
import Mirvala.Toolkit

// A page's help: why it fails where it knows, its three lines and, in the guide, the messenger's call buttons.
Column {
    id: root

    required property DevicePage page
    property string title
    property list<string> keys
    property color textColor: "#666666"

    spacing: 6

    component Line: PlainText {
        width: root.width
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        font.pixelSize: 12
        font.family: "微软雅黑,Arial"
        color: root.textColor
    }

    Line {
        visible: root.page.guide
        text: root.title === "" ? "" : qsTrId(root.title)
        font.pixelSize: 14
    }
    Line {
        objectName: "reason"
        visible: root.page.panelReason !== ""
        text: root.page.panelReason === "" ? "" : qsTrId(root.page.panelReason)
        color: root.page.guide ? "#FFE08A" : "#D35400"
    }
    Repeater {
        model: root.keys

        Line {
            required property string modelData
            text: qsTrId(modelData)
        }
    }
    Slot {
        visible: item !== null
        width: 240
        height: item === null ? 0 : 70
        item: root.page.callQQ
    }
}
