import QtQuick
import Mirvala.Desktop
import Mirvala.Toolkit

// The teacher's screens: the classic login, the Quobel connecting screen, and the newer classroom with the class's
// number at the start of its title and no bottom bar.
RCMainFrameZivOrLayout {
    id: root

    classroomInset: 0
    connecting: Component { QuobelConnectingView { frame: root.view } }
    classroom: Component {
        WebNewClassroomLayout {
            frame: root.view
            hasBottomBar: false
            hasQrCode: false
            titleStart: Component {
                PlainText {
                    objectName: "meetingIDLabel"
                    width: 260
                    text: root.view.meetingIDText
                    color: "#1F2833"
                    font.pixelSize: 12
                    elide: Text.ElideRight
                }
            }
        }
    }
}
