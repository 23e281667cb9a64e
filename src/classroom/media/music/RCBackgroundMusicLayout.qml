import QtQuick
import QtQuick.Layouts
import Mirvala.Media
import Mirvala.Toolkit

InputBarrier {
    id: root

    required property RCBackgroundMusic view

    takesFingersBeneath: false

    component BarText: PlainText {
        color: root.view.titleColor
        font.pixelSize: 12
    }

    Shadow {
        anchors.fill: parent
        visible: root.view.hasShadow
    }
    Skin {
        anchors.fill: parent
        name: root.view.hasShadow ? "toolkit/Surface" : "shared/PopupBaseBgSkin"
    }
    Rectangle {
        id: bars
        width: parent.width
        height: 60
        color: root.view.titleBackground

        MouseArea {
            objectName: "titleBar"
            width: parent.width
            height: 30
            drag { target: root.view; threshold: 0 }

            RowLayout {
                anchors { fill: parent; leftMargin: 8; rightMargin: 2 }
                spacing: 6

                Picture { name: "glyph:music_note"; side: 16; color: root.view.titleColor }
                BarText {
                    id: titleText
                    objectName: "titleText"
                    Layout.fillWidth: true
                    text: root.view.title
                    font.pixelSize: 13

                    HoverHandler { id: titleHover }
                    Tip { visible: titleHover.hovered && text !== ""; text: root.view.titleTip }
                }
                BarText { objectName: "uploadProcess"; visible: text !== ""; text: root.view.uploadText }
                SkinnedButton {
                    objectName: "addMusicButton"
                    skin: "shared/AddMusicButtonSkin"
                    description: qsTrId("backgroundMusicAdd")
                    onClicked: root.view.addMusic()
                }
            }
        }
        RowLayout {
            anchors { fill: parent; topMargin: 30; leftMargin: 10; rightMargin: 10 }
            spacing: 8

            BarText { objectName: "positionText"; text: root.view.formatTime(root.view.position) }
            RCPlayProcessHslider {
                objectName: "hslider"
                Layout.fillWidth: true
                fillColor: root.view.titleColor
                trackColor: Qt.alpha(fillColor, 0.3)
                to: root.view.length
                value: root.view.position
                dataTip: root.view.formatTime(value)
                onPressedChanged: root.view.dragging = pressed
                onMoved: root.view.moveSlider(value)
            }
            BarText { objectName: "totalTimeText"; text: root.view.formatTime(root.view.length) }
        }
    }
    ListView {
        id: list
        objectName: "musicList"
        anchors { fill: parent; topMargin: bars.height }
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.view.rows
        delegate: RCBackgroundMusicListItemRender { panel: root.view; width: list.width }
    }
}
