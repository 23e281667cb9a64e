import QtQuick
import Mirvala.Desktop

// The classic login and connecting screens around the live edition's box.
RCMainFrameZivOrLayout {
    id: root

    classroomInset: 0
    classroom: Component { LiveClassroomLayout { frame: root.view } }
}
