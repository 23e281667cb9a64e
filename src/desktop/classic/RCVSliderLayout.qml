import QtQuick
import QtQuick.Templates as T
import Mirvala.Desktop
import Mirvala.Toolkit

// The container's background, and in it the slider: the track, the highlight up to the thumb, the thumb, and the
// value beside the thumb while it is dragged.
Item {
    id: root

    required property RCVSlider view
    readonly property string set: view.skinSet

    implicitWidth: view.containerWidth > 0 ? view.containerWidth : 34
    implicitHeight: 120 + view.bottomOffset

    SkinnedPanel {
        objectName: "vSliderBg"
        anchors.fill: parent
        skin: root.set + "/VSliderBgSkin"
    }

    Skin {
        objectName: "vSliderSkin"
        anchors.fill: slider
        name: root.set + "/VSliderSkin"
        isContainer: true
    }
    T.Slider {
        id: slider
        objectName: "vSlider"
        anchors { top: parent.top; topMargin: 10; bottom: parent.bottom; bottomMargin: 10 + root.view.bottomOffset
                  horizontalCenter: parent.horizontalCenter }
        width: 22
        orientation: Qt.Vertical
        from: 0
        to: 100
        stepSize: 1
        value: root.view.value
        enabled: root.view.enabled
        opacity: enabled ? 1 : 0.5
        Accessible.name: qsTrId("mediaVolume")
        onMoved: root.view.userMoved(value)

        background: Item {
            Skin {
                objectName: "track"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 4
                height: parent.height
                name: root.set + "/VSliderTrackSkin"
                hovered: slider.hovered
                pressed: slider.pressed
            }
            Skin {
                objectName: "trackHighLight"
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
                width: 4
                height: Math.max(0, slider.height - (slider.handle.y + slider.handle.height / 2))
                name: root.set + "/VSliderHighlightTrackSkin"
            }
        }
        handle: Item {
            x: (slider.width - width) / 2
            y: slider.topPadding + (1 - slider.position) * (slider.availableHeight - 16)
            implicitWidth: 16
            implicitHeight: 16

            Skin {
                objectName: "thumb"
                anchors.fill: parent
                name: root.set + "/VSliderThumbSkin"
                hovered: slider.hovered
                pressed: slider.pressed
            }
        }
    }
    // The value tip, level with the thumb.
    Item {
        visible: slider.pressed
        x: 20 + root.width / 2
        y: slider.y + slider.topPadding + (1 - slider.position) * (slider.availableHeight - 16) + 8 - height / 2
        width: Math.max(40, tipText.implicitWidth + 10)
        height: 24
        z: 2
        Skin { anchors.fill: parent; name: root.set + "/VSliderSkinInnerClass0"; isContainer: true }
        PlainText {
            id: tipText
            objectName: "dataTip"
            anchors.centerIn: parent
            text: Math.round(slider.value)
            color: "white"
            font.pixelSize: 12
        }
    }
}
