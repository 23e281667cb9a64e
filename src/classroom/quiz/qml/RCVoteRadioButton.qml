import QtQuick
import Mirvala.Toolkit

// One choice of the answering bar; the bar's choices exclude each other.
SkinnedButton {
    id: choice

    property alias label: choice.text

    skin: "shared/VoteRadioButtonSkin"
    font.pixelSize: 16
    Accessible.role: Accessible.RadioButton
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
