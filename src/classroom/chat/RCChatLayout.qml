import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Mirvala.Chat
import Mirvala.Toolkit

// Every desktop edition's chat panel: the history above an input strip that the edition's look arranges.
SkinnedPanel {
    id: root

    required property RCChat view
    readonly property var look: view.look

    component GiftButton: SkinnedButton {
        visible: root.view.giftsTakeRoom && (root.look.hiddenGiftsKeepRoom || root.view.showsGifts)
        enabled: root.view.showsGifts
        opacity: enabled ? 1 : 0
    }

    component Controls: RowLayout {
        spacing: 4

        GiftButton {
            objectName: "flowerGift"
            visible: root.look.flowerSkin !== "" && root.view.giftsTakeRoom
                     && (root.look.hiddenGiftsKeepRoom || root.view.showsGifts)
            skin: root.look.flowerSkin
            description: qsTrId("ChatSendFlower")
            onClicked: root.view.flowerGiftClickHandler()
        }
        GiftButton {
            objectName: "eggGift"
            visible: root.look.hasEgg && root.view.giftsTakeRoom
            skin: "shared/EggGiftButtonSkin"
            description: qsTrId("ChatSendEgg")
            onClicked: root.view.eggGiftClickHandler()
        }
        SkinnedButton {
            objectName: "chatHistory"
            visible: root.look.hasHistoryButton
            skin: "webNew/ChatHistoryButtonSkin"
            description: qsTrId("ChatHistory")
            onClicked: root.view.chatHistoryClickHandler()

            HoverHandler { cursorShape: Qt.PointingHandCursor }
            Tip { visible: parent.hovered; text: parent.description }
        }
        Item {
            visible: root.look.controlsAbove
            Layout.fillWidth: true
        }
        PlainText {
            text: qsTrId("SpeakTo")
            color: root.look.labelColor
            font.pixelSize: 12
        }
        SpeakToList {
            objectName: "speakTo"
            view: root.view
            textColor: root.look.labelColor
        }
    }

    skin: look.panelSkin

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: root.look.historyMargin
            color: root.look.historyColor

            EndFollowingList {
                objectName: "history"
                anchors.fill: parent
                model: root.view.history
                Accessible.name: qsTrId("ChatHistory")
                T.ScrollBar.vertical: StockScrollBar {}

                delegate: TextEdit {
                    required property string words
                    required property color ink
                    required property int size
                    required property bool centred

                    objectName: "paragraph"
                    width: ListView.view.width
                    leftPadding: 4
                    rightPadding: 4
                    text: words
                    textFormat: TextEdit.PlainText
                    color: ink
                    font.pixelSize: size
                    horizontalAlignment: centred ? TextEdit.AlignHCenter : TextEdit.AlignLeft
                    wrapMode: TextEdit.Wrap
                    readOnly: true
                    selectByMouse: true
                }
            }
        }
        SkinnedPanel {
            objectName: "inputPanel"
            visible: root.view.hasInputPanel
            Layout.fillWidth: true
            implicitHeight: root.view.inputPanelHeight
            skin: root.look.inputSkin

            ColumnLayout {
                anchors {
                    fill: parent
                    margins: root.look.oneLine ? 0 : 5
                    leftMargin: root.look.oneLine ? 10 : 5
                    rightMargin: root.look.oneLine ? 10 : 5
                }
                spacing: 4

                // Not a layout's own child: its width never changes, so a layout around it would not arrange it
                // again when the gifts come or go.
                Item {
                    visible: root.look.controlsAbove && root.look.hasControlRow
                    Layout.fillWidth: true
                    Layout.preferredHeight: 20

                    Controls {
                        anchors.fill: parent
                    }
                }
                RowLayout {
                    id: inputRow
                    Layout.fillWidth: true
                    Layout.fillHeight: root.look.oneLine
                    spacing: 10

                    Rectangle {
                        id: inputBorder
                        Layout.fillWidth: true
                        Layout.preferredHeight: root.look.oneLine ? 26 : 50
                        color: root.look.inputBoxColor

                        InputField {
                            id: input
                            objectName: "chatInput"
                            anchors.fill: parent
                            visible: root.view.hasPlainInput
                            padding: 4
                            font.pixelSize: 14
                            color: root.look.inputColor
                            text: root.view.draft
                            maximumLength: root.view.draftLimit
                            cutsPastesWhole: false
                            Accessible.name: qsTrId("ChatTogether")
                            onTextEdited: root.view.draft = text
                            onAccepted: root.view.sendchatClickHandler()
                        }
                        Slot {
                            anchors.fill: parent
                            item: root.view.inputPage
                        }
                    }
                    // A one-line strip has no room for the addressees while the modes alone choose them. Once the
                    // participant list has made one person the addressee, it shows whom a line goes to and leads
                    // back to everybody.
                    RowLayout {
                        visible: root.look.oneLine && root.view.addressees.length > 1
                        spacing: 4

                        PlainText {
                            text: qsTrId("SpeakTo")
                            color: root.look.labelColor
                            font.pixelSize: 12
                        }
                        SpeakToList {
                            objectName: "speakTo"
                            view: root.view
                            textColor: root.look.labelColor
                        }
                    }
                }
                RowLayout {
                    id: bottomRow
                    visible: !root.look.oneLine
                    Layout.fillWidth: true
                    Layout.preferredHeight: root.look.controlsAbove ? 25 : 20
                    spacing: 4

                    Item { Layout.fillWidth: true }
                    Controls {
                        visible: !root.look.controlsAbove && root.look.hasControlRow
                    }
                }
            }
            SkinnedButton {
                objectName: "send"
                parent: root.look.oneLine ? inputRow : bottomRow
                Layout.preferredWidth: root.look.sendLabelled ? 50 : implicitWidth
                Layout.preferredHeight: root.look.sendLabelled ? 25 : implicitHeight
                skin: root.look.sendSkin
                text: root.look.sendLabelled ? qsTrId("send") : ""
                description: qsTrId("send")
                font.pixelSize: 12
                onClicked: root.view.sendchatClickHandler()

                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
    }

    Connections {
        target: root.view

        function onInputFocusWanted() {
            input.edit()
        }
    }
}
