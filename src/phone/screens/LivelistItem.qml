import QtQuick
import Mirvala.Phone
import Mirvala.Toolkit

// One class of the live list: its picture, and beside it its name over who holds it and when. Each stands centred in
// the row's height at whole pixels, and a text is as wide as it is, at most as wide as its room.
GestureArea {
    id: root

    required property string meetingName
    required property string createUser
    required property string imageUrl
    required property string timeLine
    required property bool inProgress
    property bool focused

    signal chosen()

    objectName: "classRow"
    height: MobileAdapter.LiveItemHeight
    Accessible.role: Accessible.Button
    Accessible.name: meetingName
    onTapped: chosen()
    onSwiped: x => { if (x < 0) chosen() }
    onChosen: plate.color = "#F2F2F2"

    // A text too wide for its room is cut short to it. It has no width of its own until then, which spares laying it
    // out first at the width that it has while it is being made.
    component Cut: Binding {
        required property Text text
        required property real room

        target: text
        property: "width"
        value: room
        when: room > 0 && text.implicitWidth > room
    }

    component Detail: Item {
        property alias picture: icon.name
        property alias text: label.text
        property color color: Theme.muted

        implicitHeight: Math.ceil(Math.max(icon.side, label.implicitHeight))

        Picture {
            id: icon
            y: Math.round((parent.height - height) / 2)
            width: Math.ceil(side)
            height: width
            side: MobileAdapter.LiveItemFontSize2 * 1.1
            color: parent.color
        }
        PlainText {
            id: label
            x: icon.width + Theme.px(8)
            y: Math.round((parent.height - height) / 2)
            color: parent.color
            font.pixelSize: MobileAdapter.LiveItemFontSize2
        }
        Cut { text: label; room: width - label.x }
    }

    Rectangle {
        id: plate
        anchors.fill: parent
        color: Theme.surface
        border { width: root.focused ? 3 : 0; color: Theme.accent }
    }
    ClassPicture {
        id: picture
        objectName: "picture"
        x: Theme.px(24)
        y: Math.round((root.height - height) / 2)
        width: MobileAdapter.LiveItemImageWide
        height: MobileAdapter.LiveItemImageHeight
        imageUrl: root.imageUrl
    }
    Item {
        id: texts

        readonly property real spacing: MobileAdapter.LiveItemVGroup2Gap / 4
        // The gaps between the texts are whole pixels; what that leaves of the height lies half above them.
        readonly property real shown: name.height + person.height + time.height + 2 * Math.floor(spacing)

        x: picture.x + picture.width + MobileAdapter.LiveItemVGroup1Gap
        y: Math.round((root.height - height) / 2)
        width: root.width - Theme.px(24) - x
        height: Math.ceil(name.height + person.height + time.height + 2 * spacing)

        PlainText {
            id: name
            objectName: "name"
            y: Math.round((parent.height - parent.shown) / 2)
            text: root.meetingName
            font.pixelSize: MobileAdapter.LiveItemFontSize1
        }
        Cut { text: name; room: texts.width }
        Detail {
            id: person
            y: name.y + name.height + Math.floor(parent.spacing)
            width: parent.width
            height: implicitHeight
            picture: "glyph:person"
            text: root.createUser
        }
        Detail {
            id: time
            y: person.y + person.height + Math.floor(parent.spacing)
            width: parent.width
            height: implicitHeight
            picture: "glyph:schedule"
            text: root.timeLine
            color: root.inProgress ? Theme.success : Theme.muted
        }
    }
}
