import QtQuick
import QtQuick.Layouts
import Mirvala.Recording
import Mirvala.Toolkit

Item {
    id: root

    required property RCRecordProcessHslider view

    component BarButton: SkinnedButton {
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    clip: true
    implicitHeight: 40

    HoverHandler { id: hover }
    Binding { target: root.view; property: "hovered"; value: hover.hovered }

    Rectangle {
        id: plate
        width: parent.width
        height: parent.height
        // Slides down out of the frame, and back.
        y: root.view.slide * parent.height
        color: "#E61F2833"

        RowLayout {
            anchors { fill: parent; leftMargin: root.view.xAdapter; rightMargin: root.view.xAdapter * 2 }
            spacing: root.view.vgapAdapter

            RowLayout {
                objectName: "hgroup"
                spacing: 2
                BarButton {
                    objectName: "playBut"
                    skin: "shared/RecordPlayButtonSkin"
                    selected: root.view.playing
                    description: qsTrId(root.view.playing ? "RecordPause" : "RecordPlay")
                    onClicked: root.view.StartPlay()
                }
                BarButton {
                    objectName: "rewindBut"
                    skin: "shared/RecordReWindButtonSkin"
                    visible: root.view.seekButtonsVisible
                    enabled: root.view.seekButtonsEnabled
                    description: qsTrId("RecordRewind")
                    onClicked: root.view.rewindClick()
                }
                BarButton {
                    objectName: "forwardBut"
                    skin: "shared/RecordForWardButtonSkin"
                    visible: root.view.seekButtonsVisible
                    enabled: root.view.seekButtonsEnabled
                    description: qsTrId("RecordForward")
                    onClicked: root.view.forwardClick()
                }
                BarButton {
                    objectName: "resetBut"
                    skin: "shared/RecordResetButtonSkin"
                    description: qsTrId("RecordReset")
                    onClicked: root.view.resetInterface()
                }
            }
            // Over a class's video column the bar is narrow: the times go under the slider, which keeps the width.
            GridLayout {
                id: track
                columns: plate.width < 480 ? 1 : 2
                rowSpacing: 0
                columnSpacing: root.view.vgapAdapter
                Layout.fillWidth: true

                RecordSlider {
                    id: slider
                    objectName: "hslider"
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    Layout.rightMargin: 8
                    enabled: root.view.sliderEnabled
                    from: 0
                    to: Math.max(root.view.sliderMaximum, 0.001)
                    value: root.view.sliderValue
                    bufferWidth: root.view.bufferWidth
                    dataTip: root.view.formatTime(value)
                    Accessible.name: qsTrId("RecordPosition")

                    property bool movedSincePress: false
                    onPressedChanged: {
                        if (pressed) {
                            movedSincePress = false
                            root.view.thumbPress()
                        } else {
                            root.view.thumbRelease()
                            if (!movedSincePress)
                                root.view.sliderClick()
                        }
                    }
                    onMoved: {
                        movedSincePress = true
                        root.view.thumbChanges(value)
                    }
                    Keys.onLeftPressed: root.view.keyStep(-1)
                    Keys.onRightPressed: root.view.keyStep(1)
                }
                PlainText {
                    objectName: "lbtime"
                    Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                    Layout.rightMargin: track.columns === 1 ? 8 : 0
                    color: "white"
                    font.pixelSize: root.view.fontSizeAdapter
                    text: root.view.timeText
                }
            }
        }
    }
}
