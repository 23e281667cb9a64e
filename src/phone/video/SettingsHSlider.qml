import QtQuick
import QtQuick.Templates as T
import Mirvala.Toolkit

// A percentage slider in the skins of the phone's settings.
T.Slider {
    id: control

    implicitHeight: Theme.px(64)
    to: 100
    stepSize: 1
    snapMode: T.Slider.SnapAlways
    focusPolicy: Qt.TabFocus

    background: SkinnedPanel {
        skin: "mobile/SettingsHSliderSkin"

        Skin {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: implicitHeight
            name: "mobile/SettingsHSliderTrackSkin"
            color: Theme.line

            Skin {
                width: control.handle.x + control.handle.width / 2
                height: parent.height
                name: parent.name
                color: Theme.accent
            }
        }
    }
    handle: Skin {
        x: control.visualPosition * (control.width - width)
        y: (control.height - height) / 2
        name: "mobile/SettingsHSliderThumbSkin"
    }
}
