import QtQuick
import Mirvala.Toolkit

// A container with a skin behind its children. The skin's opacity dims them too, and swapping it leaves them alone.
Item {
    property alias skin: look.name
    /// The text of a skin whose label layer shows its host's label.
    property alias label: look.label
    /// Where the skin's placed pictures go, in the panel's units.
    property alias places: look.places
    readonly property alias pictureAreas: look.pictureAreas
    default property alias content: look.data

    Skin {
        id: look
        anchors.fill: parent
        isContainer: true
    }
}
