import QtQuick
import QtQuick.Layouts
import Mirvala.Media
import Mirvala.Toolkit

// What the video player's skins share: the picture and a bar with the timeline, to which a skin adds its buttons.
Item {
    id: root

    required property VideoPlayer view
    property alias leadingControls: leading.data
    property alias trailingControls: trailing.data
    property alias scrubbable: scrubBar.enabled
    readonly property bool fullScreen: view.fullScreen
    readonly property int barHeight: Theme.px(72)

    opacity: enabled ? 1 : 0.5

    component TimeLabel: PlainText {
        color: "white"
        font.pixelSize: Theme.px(24)
    }

    InputBarrier {
        anchors.fill: parent
        visible: root.fullScreen
    }
    Shadow {
        objectName: "dropShadow"
        anchors.fill: parent
        visible: !root.fullScreen
    }
    Item {
        objectName: "clippedGroup"
        anchors.fill: parent
        clip: true

        Rectangle {
            anchors.fill: parent
            color: "black"
        }
        Slot {
            anchors { fill: parent; bottomMargin: root.fullScreen ? 0 : root.barHeight }
            item: root.view.videoDisplay
        }
        Rectangle {
            objectName: "playerControls"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
            anchors.bottomMargin: root.fullScreen ? 150 : 0
            width: root.fullScreen ? Math.min(parent.width, 755) : parent.width
            height: root.barHeight
            border { width: root.fullScreen ? 1 : 0; color: "#A8222222" }
            gradient: Gradient {
                GradientStop { position: 0; color: root.fullScreen ? "#8C585858" : Theme.night }
                GradientStop { position: 1; color: root.fullScreen ? "#8C1E1E1E" : Theme.night }
            }

            Rectangle {
                objectName: "highlight"
                width: parent.width
                height: 1
                visible: !root.fullScreen
                color: "#26FFFFFF"
            }
            Rectangle {
                anchors { fill: parent; margins: 1 }
                visible: root.fullScreen
                gradient: Gradient {
                    GradientStop { position: 0; color: "#1FFFFFFF" }
                    GradientStop { position: 1; color: "#17FFFFFF" }
                }
            }
            // A player too narrow for its controls at their size shows them smaller rather than squeezing the
            // timeline to nothing and pushing the last buttons out of the bar.
            RowLayout {
                id: controlRow
                readonly property real room: parent.width - Theme.px(24)
                readonly property real fit: Math.min(1, room / Math.max(1, implicitWidth))
                x: Theme.px(12)
                width: room / fit
                height: parent.height / fit
                scale: fit
                transformOrigin: Item.TopLeft
                spacing: Theme.px(8)

                Row { id: leading }
                ValueSlider {
                    id: scrubBar
                    objectName: "scrubBar"
                    Layout.fillWidth: true
                    Layout.rightMargin: Theme.px(12)
                    handleSize: Theme.px(24)
                    implicitHeight: root.barHeight
                    trackColor: root.fullScreen ? "#CCCCCC" : "#4DFFFFFF"
                    // A share of the length: a slider keeps a value clamped to the range it had, and a late
                    // joiner's player hears of its position before it knows the length. While it is held the
                    // thumb stays under the pointer, though the video plays on.
                    to: 1
                    Binding on value {
                        when: !scrubBar.pressed
                        value: root.view.duration > 0 ? root.view.time / root.view.duration : 0
                        restoreMode: Binding.RestoreNone
                    }
                    Accessible.name: qsTrId("mediaPosition")
                    onMoved: root.view.scrubTo(value * root.view.duration)
                }
                TimeLabel { objectName: "currentTimeDisplay"; text: root.view.formatTime(root.view.time) }
                TimeLabel { objectName: "timeDivider"; text: "/" }
                TimeLabel { objectName: "durationDisplay"; text: root.view.formatTime(root.view.duration) }
                Row { id: trailing; Layout.leftMargin: Theme.px(4) }
            }
        }
        Rectangle {
            objectName: "frame"
            anchors.fill: parent
            visible: !root.fullScreen
            color: "transparent"
            border.color: Theme.night
        }
    }
}
