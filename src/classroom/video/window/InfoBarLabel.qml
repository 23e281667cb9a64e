import QtQuick
import Mirvala.Toolkit

// Light text with a shadow, legible over any picture.
RaisedText {
    color: "#DFDFDF"
    styleColor: "#333333"
    font.pixelSize: Theme.px(28)
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
