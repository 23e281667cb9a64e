import QtQuick
import Mirvala.Desktop

// The classic login and connecting screens, around the newer classroom.
RCMainFrameZivOrLayout {
    id: root

    classroomInset: 0
    classroom: Component { WebNewClassroomLayout { frame: root.view } }
}
