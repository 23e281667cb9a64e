import QtQuick
import Mirvala.Toolkit

// A container with a skin behind its children. The skin's opacity dims them too, and swapping it leaves them alone.
Item {
    property alias skin: look.name
    default property alias content: look.data

    Skin {
        id: look
        anchors.fill: parent
        isContainer: true
    }
}
