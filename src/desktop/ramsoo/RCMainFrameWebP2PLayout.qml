import QtQuick
import Mirvala.Desktop

// The classic login and connecting screens, around the one-to-one edition's classroom.
RCMainFrameZivOrLayout {
    id: root

    classroomInset: 0
    classroom: Component { WebP2PClassroomLayout { frame: root.view } }
}
