import QtQuick
import Mirvala.Toolkit

// A 0 to 100 slider in the page's colour. `moved` comes only from the user, `released` when the drag ends.
ValueSlider {
    id: control

    signal released

    from: 0
    to: 100
    stepSize: 1
    handleSize: 14
    implicitWidth: 150
    trackColor: "#D9D9D9"
    onPressedChanged: if (!pressed) released()
}
