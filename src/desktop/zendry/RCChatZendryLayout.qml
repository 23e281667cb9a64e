import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirvala.Chat
import Mirvala.Desktop
import Mirvala.Toolkit

// The bubbles above a one-row input panel; the picture of an empty chat until the first message.
SkinnedPanel {
    id: root

    required property RCChatZendry view

    skin: view.backgroundSkin

    component Bubble: RowLayout {
        id: bubble

        property bool own
        property string words

        width: 213
        layoutDirection: own ? Qt.LeftToRight : Qt.RightToLeft
        spacing: 0

        // The tail: the outer half of a square turned on its corner, pointing at the speaker's side.
        Item {
            objectName: "tail"
            Layout.preferredWidth: 5
            Layout.fillHeight: true
            clip: true

            Rectangle {
                x: bubble.own ? 1 : -4
                y: 6
                width: 8
                height: 8
                rotation: 45
                color: plate.color
            }
        }
        Rectangle {
            id: plate

            Layout.fillWidth: true
            implicitHeight: label.implicitHeight + 20
            radius: 3
            color: bubble.own ? "#E8EFF3" : "#D6E8F8"

            TextEdit {
                id: label
                objectName: "msgLabel"
                anchors.centerIn: parent
                width: bubble.own ? 165 : 150
                text: bubble.words
                textFormat: TextEdit.PlainText
                horizontalAlignment: TextEdit.AlignLeft
                wrapMode: TextEdit.Wrap
                readOnly: true
                selectByMouse: true
                color: "#333333"
                font.pixelSize: 12
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        EndFollowingList {
            objectName: "history"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 10
            model: root.view.bubbles
            spacing: 2
            Accessible.name: qsTrId("ChatHistory")
            ScrollBar.vertical: ScrollBar {}

            delegate: Item {
                id: element

                required property int kind
                required property string words

                width: ListView.view.width - 15
                implicitHeight: kind >= 3 ? bubbleItem.implicitHeight + 10 : line.implicitHeight

                PlainText {
                    id: line
                    objectName: ["timeLine", "ownName", "otherName", "", ""][element.kind]
                    visible: element.kind < 3
                    anchors.horizontalCenter: element.kind === 0 ? parent.horizontalCenter : undefined
                    anchors.right: element.kind === 2 ? parent.right : undefined
                    width: element.kind === 0 ? 185 : element.kind === 1 ? 185 : 170
                    horizontalAlignment: element.kind === 0 ? Text.AlignHCenter
                                         : element.kind === 1 ? Text.AlignLeft : Text.AlignRight
                    text: element.kind === 1 ? qsTrId("MySelf") : element.words
                    color: element.kind === 0 ? "#A0A8B0" : "#4D5D69"
                    font.pixelSize: element.kind === 0 ? 11 : 12
                }
                Bubble {
                    id: bubbleItem
                    objectName: element.kind === 3 ? "ownBubble" : "otherBubble"
                    visible: element.kind >= 3
                    y: 5
                    x: element.kind === 3 ? 0 : parent.width - width
                    own: element.kind === 3
                    words: element.words
                }
            }
        }
        SkinnedPanel {
            objectName: "inputPanel"
            visible: root.view.writes
            Layout.fillWidth: true
            Layout.preferredHeight: 50
            skin: "zendry/ChatBottomBgSkin"

            RowLayout {
                anchors { fill: parent; margins: 6 }
                spacing: 6

                Rectangle {
                    objectName: "inputBorder"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    color: "white"

                    InputField {
                        id: input
                        objectName: "chatInput"
                        anchors.fill: parent
                        visible: root.view.hasPlainInput
                        padding: 4
                        font.pixelSize: 12
                        horizontalAlignment: TextInput.AlignLeft
                        text: root.view.draft
                        maximumLength: root.view.draftLimit
                        cutsPastesWhole: false
                        Accessible.name: qsTrId("ChatTogether")
                        onTextEdited: root.view.draft = text
                        onAccepted: root.view.sendchatClickHandler()

                        Connections {
                            target: root.view

                            function onInputFocusWanted() {
                                input.forceActiveFocus()
                            }
                        }
                    }
                    Slot {
                        anchors.fill: parent
                        item: root.view.inputPage
                    }
                }
                SkinnedButton {
                    objectName: "send"
                    implicitWidth: 50
                    implicitHeight: 25
                    skin: "zendry/ChatSendButtonSkin"
                    text: qsTrId("send")
                    font.pixelSize: 12
                    onClicked: root.view.sendchatClickHandler()

                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
            }
        }
    }
}
