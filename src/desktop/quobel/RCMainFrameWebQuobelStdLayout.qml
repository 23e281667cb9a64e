import QtQuick
import Mirvala.Desktop

// The student's screens: the classic login, the Quobel connecting screen and the student classroom.
RCMainFrameZivOrLayout {
    id: root

    classroomInset: 0
    connecting: Component { QuobelConnectingView { frame: root.view } }
    classroom: Component { QuobelStdClassroomLayout { frame: root.view } }
}
