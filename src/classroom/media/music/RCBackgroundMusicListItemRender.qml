import QtQuick
import QtQuick.Layouts
import Mirvala.Media
import Mirvala.Toolkit

Rectangle {
    id: root

    required property RCBackgroundMusic panel
    required property int tabID
    required property string musicName
    required property bool playing

    objectName: "musicRow"
    height: 34
    color: showsDelete ? Theme.accentLight : "transparent"

    // The delete button shows for the pointer over the row, for the keys on its play button or on itself, and after
    // a finger's tap on the row until the next: neither keys nor a finger bring a hover.
    readonly property bool hasKeys: {
        for (let item = Window.activeFocusItem; item; item = item.parent)
            if (item === root)
                return true
        return false
    }
    property bool fingerShows: false
    readonly property bool showsDelete: hover.hovered || hasKeys || fingerShows

    HoverHandler { id: hover }
    TapHandler {
        acceptedDevices: PointerDevice.TouchScreen
        onTapped: root.fingerShows = !root.fingerShows
    }
    RowLayout {
        anchors { fill: parent; leftMargin: 4; rightMargin: deleteBt.width + 4 }
        spacing: 2

        SkinnedButton {
            objectName: "playImg"
            skin: "media/RowPlayPause"
            selected: root.playing
            description: selected ? qsTrId("mediaPause") : qsTrId("mediaPlay")
            onClicked: root.panel.changeMusicStatus(root.tabID)
        }
        PlainText {
            id: nameText
            objectName: "musicName"
            Layout.fillWidth: true
            text: root.musicName
            color: root.playing ? Theme.accentDark : Theme.text
            font.pixelSize: 13

            Tip { visible: hover.hovered && nameText.truncated; text: nameText.text }
        }
    }
    SkinnedButton {
        id: deleteBt
        objectName: "deleteBt"
        anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
        visible: root.showsDelete
        skin: "media/RowDelete"
        description: qsTrId("backgroundMusicDelete")
        onClicked: root.panel.deleteItem(root.tabID)
    }
    Hairline {
        anchors.bottom: parent.bottom
        width: parent.width
        color: Theme.background
    }
}
