import QtQuick
import Mirvala.Devices

// Fifteen bars, lit from the left up to the page's level. A new level only recolours them.
Row {
    id: root

    required property DevicePage page

    spacing: 5
    Accessible.role: Accessible.ProgressBar
    Accessible.name: root.page.litBars + " / 15"

    Repeater {
        model: 15

        Rectangle {
            required property int index

            width: 5
            height: 15
            color: index < root.page.litBars ? root.page.litColor : "#D9D9D9"
        }
    }
}
