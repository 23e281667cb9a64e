import QtQuick
import QtQuick.Layouts
import Mirvala.Phone
import Mirvala.Toolkit

// A text button that takes the width of its layout, in equal shares with its neighbours.
SkinnedButton {
    Layout.fillWidth: true
    Layout.preferredWidth: 1
    Layout.preferredHeight: MobileAdapter.LoginSetButtonHeight
    font.pixelSize: MobileAdapter.LoginSetButtonFontSize
}
