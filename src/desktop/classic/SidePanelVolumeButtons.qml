import QtQuick
import Mirvala.Desktop
import Mirvala.Toolkit

// The speaker and microphone buttons of the bottom bar; their callouts open above them.
Row {
    id: root

    required property RCMainFrameSidePanel frame

    spacing: 18

    Slot {
        objectName: "speakerCallout"
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        item: root.frame.speakerCalloutButton
    }
    Slot {
        objectName: "micCallout"
        anchors.verticalCenter: parent.verticalCenter
        width: 17
        height: 22
        item: root.frame.micCalloutButton
    }
}
