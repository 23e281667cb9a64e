import QtQuick
import Mirvala.Desktop
import Mirvala.Toolkit

// The more button and its menu: quiz, local record, class note, help, feedback and about.
FrameButton {
    id: more

    /// In a bottom bar the menu opens above the button.
    property bool opensUp: false
    /// At the window's edge the menu ends where the button ends, instead of standing centred over it.
    property bool endsWithButton: false
    property string calloutSkin: "webNew/MoreCalloutButtonSkinInnerClass0"

    controlName: "more"
    text: qsTrId("More")
    // The tip would lie over the open menu's first entry.
    menuOpen: moreMenu.opened
    onClicked: moreMenu.opened ? moreMenu.close() : moreMenu.open()

    FrameMenu {
        id: moreMenu
        x: more.endsWithButton ? more.width - width : (more.width - width) / 2
        y: more.opensUp ? -height - 4 : more.height + 4
        implicitWidth: entries.implicitWidth + leftPadding + rightPadding
        implicitHeight: entries.implicitHeight + topPadding + bottomPadding
        padding: 0
        topPadding: 14
        leftPadding: 35
        rightPadding: 35
        bottomPadding: 14
        background: Skin { name: more.calloutSkin; isContainer: true }

        Column {
            id: entries
            objectName: "moreMenu"
            spacing: 0
            FrameButton {
                frame: more.frame
                controlName: "quiz"
                text: qsTrId("quiz")
                onClicked: { moreMenu.close(); more.frame.pollingButtonClickEventHandler() }
            }
            FrameButton {
                frame: more.frame
                controlName: "localRecord"
                visible: more.frame.shows.localRecord === true
                text: qsTrId("LocalRecord")
                onClicked: { moreMenu.close(); more.frame.localRecordButtonEventHandler() }
            }
            FrameButton {
                frame: more.frame
                controlName: "classNote"
                text: qsTrId("ClassNote")
                onClicked: { moreMenu.close(); more.frame.classNoteButtonClickEventHandler() }
            }
            FrameButton {
                frame: more.frame
                controlName: "help"
                text: qsTrId("Help")
                onClicked: { moreMenu.close(); more.frame.helpButtonClickEventHandler() }
            }
            FrameButton {
                frame: more.frame
                controlName: "feedback"
                text: qsTrId("Feedback")
                onClicked: { moreMenu.close(); more.frame.feedbackButtonClickEventHandler() }
            }
            FrameButton {
                frame: more.frame
                controlName: "about"
                text: qsTrId("About")
                onClicked: { moreMenu.close(); more.frame.aboutButtonClickEventHandler() }
            }
        }
    }
}
