import QtQuick
import Mirvala.Toolkit

// Light text with a shadow, legible over any picture.
PlainText {
    color: "#DFDFDF"
    style: Text.Raised
    styleColor: "#333333"
}
