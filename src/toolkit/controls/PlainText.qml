import QtQuick
import Mirvala.Toolkit

// The label of every layout. It never reads markup, so it is safe for what peers send.
Text {
    textFormat: Text.PlainText
    color: Theme.text
    font.pixelSize: Theme.px(28)
    elide: Text.ElideRight
    verticalAlignment: Text.AlignVCenter
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
