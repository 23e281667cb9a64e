import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Mirvala.Desktop
import Mirvala.Toolkit

// The login, connecting and class screens of the classic frame. The frame decides; this only places.
SkinnedPanel {
    id: root

    required property RCMainFrameZivOr view
    /// The editions put their own classroom into the same login and connecting screens.
    property Component classroom: Component { ClassroomLayout { frame: root.view } }
    property int classroomInset: 5
    /// And their own connecting screen.
    property Component connecting: Component {
        ColumnLayout {
            objectName: "connectingView"
            spacing: 0

            Item { Layout.preferredHeight: 63 }
            Picture {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 220
                Layout.preferredHeight: 40
                image: root.view.loginTopLogo
                name: "classic/loginTopLogo"
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                Column {
                    anchors.centerIn: parent
                    spacing: 10

                    Picture {
                        objectName: "connectingServerLogo"
                        anchors.horizontalCenter: parent.horizontalCenter
                        side: 64
                        name: "classic/connecting"
                        RotationAnimator on rotation {
                            running: root.view.screen === "connecting"
                            from: 0; to: 360; duration: 1200; loops: Animation.Infinite
                        }
                    }
                    PlainText {
                        objectName: "connectServerStatusHint"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: root.view.statusText
                        color: "white"
                        font.pixelSize: 26
                    }
                }
            }
            Item { Layout.preferredHeight: 120 }
            PlainText {
                Layout.fillWidth: true
                Layout.bottomMargin: 10
                horizontalAlignment: Text.AlignHCenter
                text: root.view.copyright
                color: "#9D9D9D"
                font.pixelSize: 20
            }
        }
    }

    skin: view.skins.application || ""

    Slot {
        anchors.fill: parent
        visible: root.view.screen === "login"
        item: root.view.loginView
    }

    Loader {
        anchors.fill: parent
        visible: root.view.screen === "connecting"
        sourceComponent: root.connecting
    }

    // Made only once the class is joined, so that the login shows at once.
    Loader {
        anchors { fill: parent; leftMargin: root.classroomInset; rightMargin: root.classroomInset }
        active: root.view.screen === "classroom" || root.view.screen === "ended"
        visible: root.view.screen === "classroom"
        sourceComponent: root.classroom
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        // A mouse area shows its own cursor, the arrow unless it is given one; over the whole frame it would hide
        // the hand of every button, the pens of the board and the text cursor of every field beneath it.
        cursorShape: undefined
        // A right press during a left drag leaves that drag, a stroke on the board say, with whoever has it.
        onPressed: mouse => mouse.accepted = mouse.buttons === Qt.RightButton
        onClicked: contextMenu.open()

        T.Popup {
            id: contextMenu
            x: parent.mouseX
            y: parent.mouseY
            // Near the window's right or bottom edge it comes in as far as it must, whole, rather than shrinking
            // into the room beside the pointer.
            margins: 0
            implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                    implicitContentWidth + leftPadding + rightPadding)
            implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                                     implicitContentHeight + topPadding + bottomPadding)
            // Opened outside the frame, it shrinks with it in a window that shows the frame scaled down.
            scale: parent && parent.Window.window ? parent.Window.window.screenScale ?? 1 : 1
            transformOrigin: T.Popup.TopLeft
            padding: 8
            background: Rectangle { objectName: "contextMenu"; color: "white"; border.color: "#DFE3E8"; radius: 3 }
            contentItem: PlainText { objectName: "contextMenuItem"; text: root.view.contextMenuText; color: "#7D8792"; font.pixelSize: 12 }

            readonly property PopupWheelShade wheelShade: PopupWheelShade { popup: contextMenu }
        }
    }
}
