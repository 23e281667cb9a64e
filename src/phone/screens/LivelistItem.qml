import QtQuick
import QtQuick.Layouts
import Mirvala.Phone
import Mirvala.Toolkit

// One class of the live list.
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

    component Detail: RowLayout {
        property alias picture: icon.name
        property alias text: label.text
        property color color: Theme.muted

        spacing: Theme.px(8)

        Picture {
            id: icon
            side: MobileAdapter.LiveItemFontSize2 * 1.1
            color: parent.color
        }
        PlainText {
            id: label
            Layout.fillWidth: true
            color: parent.color
            font.pixelSize: MobileAdapter.LiveItemFontSize2
        }
    }

    Rectangle {
        id: plate
        anchors.fill: parent
        color: Theme.surface
        border { width: root.focused ? 3 : 0; color: Theme.accent }
    }
    RowLayout {
        anchors { fill: parent; leftMargin: Theme.px(24); rightMargin: Theme.px(24) }
        spacing: MobileAdapter.LiveItemVGroup1Gap

        ClassPicture {
            objectName: "picture"
            Layout.preferredWidth: MobileAdapter.LiveItemImageWide
            Layout.preferredHeight: MobileAdapter.LiveItemImageHeight
            imageUrl: root.imageUrl
        }
        ColumnLayout {
            spacing: MobileAdapter.LiveItemVGroup2Gap / 4

            PlainText {
                objectName: "name"
                Layout.fillWidth: true
                text: root.meetingName
                font.pixelSize: MobileAdapter.LiveItemFontSize1
            }
            Detail {
                picture: "glyph:person"
                text: root.createUser
            }
            Detail {
                picture: "glyph:schedule"
                text: root.timeLine
                color: root.inProgress ? Theme.success : Theme.muted
            }
        }
    }
}
