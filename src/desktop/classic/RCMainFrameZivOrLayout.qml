import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirvala.Desktop
import Mirvala.Toolkit

// The login, connecting and class screens of the classic frame. The frame decides; this only places.
SkinnedPanel {
    id: root

    required property RCMainFrameZivOr view

    skin: view.skins.application || ""

    Slot {
        anchors.fill: parent
        visible: root.view.screen === "login"
        item: root.view.loginView
    }

    ColumnLayout {
        objectName: "connectingView"
        anchors.fill: parent
        visible: root.view.screen === "connecting"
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

    ClassroomLayout {
        anchors { fill: parent; leftMargin: 5; rightMargin: 5 }
        visible: root.view.screen === "classroom"
        frame: root.view
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: contextMenu.popup()

        Menu {
            id: contextMenu
            MenuItem { objectName: "contextMenuItem"; text: root.view.contextMenuText; enabled: false }
        }
    }
}
