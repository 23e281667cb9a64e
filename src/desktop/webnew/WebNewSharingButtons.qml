import QtQuick
import Mirvala.Desktop
import Mirvala.Toolkit

// The sharing kinds' buttons, in the title bar or, in one edition, in the bottom bar.
Row {
    id: root

    required property RCMainFrameWebNew frame
    /// The short form, for a narrow title bar.
    property bool compact: false

    spacing: 5

    Repeater {
        model: [["docshare", qsTrId("KindDocument")], ["whiteboard", qsTrId("Whiteboard")],
                ["screenshare", qsTrId("KindScreen")], ["mediashare", qsTrId("KindMedia")],
                ["webpage", qsTrId("KindWeb")], ["video", qsTrId("VideoCam")]]

        FrameButton {
            required property var modelData
            frame: root.frame
            controlName: modelData[0]
            text: modelData[1]
            // The short form puts the caption under the icon, in either language.
            readonly property string fullSkin: root.frame.skins[controlName] || ""
            skin: root.compact ? fullSkin.replace("EnglishButtonSkin", "ButtonSkin") : fullSkin
            // The video button marks the video in the workspace and shows only while it is there.
            visible: root.frame.placedKinds.indexOf(controlName) >= 0 && root.frame.shows[controlName] === true
                && (controlName !== "video" || root.frame.swapped)
            onClicked: root.frame.chooseKind(controlName)
        }
    }
}
