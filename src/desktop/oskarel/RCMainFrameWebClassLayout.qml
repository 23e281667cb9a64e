import QtQuick
import Mirvala.Desktop

// The classic login and connecting screens, around the class edition's classroom.
RCMainFrameZivOrLayout {
    id: root

    classroomInset: 0
    classroom: Component { WebClassClassroomLayout { frame: root.view } }
}
