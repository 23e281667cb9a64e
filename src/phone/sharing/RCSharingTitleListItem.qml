import QtQuick
import QtQuick.Layouts
import Mirvala.Toolkit

// One open document or whiteboard of the sharing list.
Item {
    id: root

    required property int tabID
    required property string name
    required property string type
    property bool isCurrent

    signal chosen
    signal deleteWanted

    objectName: "sharingRow"
    height: Theme.px(104)

    SkinnedButton {
        objectName: "sharingItem"
        anchors.fill: parent
        skin: "mobile/SharingRowSkin"
        selected: root.isCurrent
        description: root.name
        onClicked: root.chosen()
    }
    RowLayout {
        anchors { fill: parent; leftMargin: Theme.px(32); rightMargin: Theme.px(12) }
        spacing: Theme.px(24)

        Picture {
            name: root.type === "board" ? "user/board_icon" : "user/picture_icon"
            side: Theme.px(48)
        }
        PlainText {
            Layout.fillWidth: true
            text: root.name
            color: root.isCurrent ? Theme.accentDark : Theme.text
            font.pixelSize: Theme.px(30)
        }
        SkinnedButton {
            objectName: "closeBtn"
            skin: "mobile/SharingRowDeleteSkin"
            description: qsTrId("mobileDeleteSharing")
            onClicked: root.deleteWanted()
        }
    }
}
