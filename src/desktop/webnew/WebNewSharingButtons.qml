import QtQuick
import Mirvala.Desktop
import Mirvala.Toolkit

// The sharing kinds' buttons, in the title bar or, in one edition, in the bottom bar.
Row {
    id: root

    required property RCMainFrameWebNew frame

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
            visible: root.frame.placedKinds.indexOf(controlName) >= 0 && root.frame.shows[controlName] === true
            onClicked: root.frame.chooseKind(controlName)
        }
    }
}
