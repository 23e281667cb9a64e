import QtQuick
import Mirvala.Phone
import Mirvala.Toolkit

// A screen's background and title bar. Its children lie below the bar.
GestureArea {
    id: root

    required property PhoneScreen screen
    property string title
    property string skin: "mobile/ScreenBgSkin"
    property bool titleShown: true
    property bool hasBack: true
    // What stands at the right end of the bar.
    property alias actions: actionRow.data
    default property alias content: body.data

    data: [
        SkinnedPanel {
            anchors.fill: parent
            skin: root.skin
        },
        Item {
            id: body
            anchors { fill: parent; topMargin: root.titleShown ? bar.height : 0 }
        },
        Rectangle {
            id: bar
            objectName: "title_group"
            visible: root.titleShown
            width: parent.width
            height: MobileAdapter.FrameTitleHeight + root.screen.titleGap
            color: Theme.accent

            Item {
                anchors { fill: parent; topMargin: root.screen.titleGap }

                PlainText {
                    objectName: "title"
                    anchors { fill: parent; leftMargin: parent.height; rightMargin: parent.height }
                    text: root.title
                    color: "white"
                    font.pixelSize: MobileAdapter.LoginTitleFontSize
                    horizontalAlignment: Text.AlignHCenter
                }
                SkinnedButton {
                    objectName: "back"
                    visible: root.hasBack
                    width: parent.height
                    height: parent.height
                    skin: "mobile/TitleBackButtonSkin"
                    description: qsTrId("Back")
                    onClicked: root.screen.back_clickHandler()

                    Picture {
                        x: MobileAdapter.FrameTitleBackPadding
                        anchors.verticalCenter: parent.verticalCenter
                        name: "glyph:arrow_back"
                        color: "white"
                        opacity: parent.down ? 0.6 : 1
                    }
                }
                Row {
                    id: actionRow
                    anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                }
            }
        }
    ]
}
