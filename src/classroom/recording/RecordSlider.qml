import QtQuick
import QtQuick.Templates as T
import Mirvala.Toolkit

// The playback bar's slider: its track and highlight are the bar's two track skins, each drawn a little wider than
// the part of the track it stands for, and a buffer bar shows what has been loaded.
T.Slider {
    id: control

    property real bufferWidth: 0
    property string dataTip: ""

    implicitHeight: 22
    implicitWidth: 200
    focusPolicy: Qt.TabFocus
    opacity: enabled ? 1 : 0.5

    background: Item {
        x: control.leftPadding
        y: (control.height - 12) / 2
        width: control.availableWidth
        height: 12

        // The track: 6 left of the start to 8 beyond the end.
        Skin { objectName: "track"; name: "shared/WidthSliderSkin"; x: -6; width: parent.width + 14; height: 12 }
        Rectangle {
            objectName: "bufferRect"
            visible: control.bufferWidth > 0
            width: Math.min(control.bufferWidth, parent.width)
            height: 4
            y: 4
            color: "#804D5D69"
        }
        // The highlight: 8 left of the start, one higher, to 2 before the thumb.
        Skin {
            objectName: "highlight"
            name: "shared/HighWidthSliderSkin"
            x: -8
            y: -1
            width: control.visualPosition * parent.width + 6
            height: 12
        }
    }
    handle: Item {
        x: control.leftPadding + control.visualPosition * control.availableWidth - width / 2
        y: (control.height - height) / 2
        width: 16
        height: 16

        Picture { anchors.fill: parent; name: "hslider/Record_sliding_point_link"; side: 16 }
        Rectangle {
            x: (parent.width - width) / 2
            y: -height - 4
            width: tip.implicitWidth + 12
            height: 20
            radius: 4
            visible: control.pressed
            color: Theme.night

            PlainText {
                id: tip
                anchors.centerIn: parent
                color: "white"
                font.pixelSize: 12
                text: control.dataTip
            }
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
