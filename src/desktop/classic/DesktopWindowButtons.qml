import QtQuick
import Mirvala.Desktop
import Mirvala.Toolkit

// The window's own minimise and close buttons, on the desktop only.
Row {
    id: root

    required property RCMainFrameZivOr frame

    objectName: "desktopControl"
    visible: frame.isDesktop
    spacing: 0

    FrameButton {
        frame: root.frame
        controlName: "minDesktop"
        width: 34
        height: root.height
        tip: qsTrId("Minimize")
        onClicked: root.frame.minimiseWindow()
    }
    FrameButton {
        frame: root.frame
        controlName: "closeDesktop"
        width: 34
        height: root.height
        tip: qsTrId("Close")
        onClicked: root.frame.oncloseDesktopButtonClickEventHandler()
    }
}
