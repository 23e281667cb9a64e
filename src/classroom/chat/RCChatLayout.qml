import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirvala.Chat
import Mirvala.Toolkit

SkinnedPanel {
    id: root

    required property RCChat view

    component GiftButton: SkinnedButton {
        visible: root.view.giftsTakeRoom
        enabled: root.view.showsGifts
        opacity: enabled ? 1 : 0
    }

    skin: view.isLiveEdition ? "shared/ChatLiveBgSkin" : "shared/ChatBgSkin"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        EndFollowingList {
            objectName: "history"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 5
            model: root.view.history
            Accessible.name: qsTrId("ChatHistory")
            ScrollBar.vertical: ScrollBar {}

            delegate: TextEdit {
                required property string words
                required property color ink
                required property int size
                required property bool centred

                objectName: "paragraph"
                width: ListView.view.width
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
        SkinnedPanel {
            objectName: "inputPanel"
            visible: root.view.hasInputPanel
            Layout.fillWidth: true
            implicitHeight: 90
            skin: "shared/ChatBottomBgSkin"

            Rectangle {
                id: inputBorder
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 5 }
                height: 50
                color: Theme.surface

                InputField {
                    id: input
                    objectName: "chatInput"
                    anchors.fill: parent
                    visible: root.view.hasPlainInput
                    padding: 4
                    font.pixelSize: 14
                    color: Qt.color(qsTrId("DefaultInputColor"))
                    text: root.view.draft
                    Accessible.name: qsTrId("ChatTogether")
                    onTextEdited: root.view.draft = text
                    onAccepted: root.view.sendchatClickHandler()
                }
                Slot {
                    anchors.fill: parent
                    item: root.view.inputPage
                }
            }
            RowLayout {
                anchors { right: parent.right; top: inputBorder.bottom; bottom: parent.bottom; rightMargin: 5 }

                GiftButton {
                    objectName: "flowerGift"
                    skin: "shared/FlowerGiftButtonSkin"
                    description: qsTrId("ChatSendFlower")
                    onClicked: root.view.flowerGiftClickHandler()
                }
                GiftButton {
                    objectName: "eggGift"
                    skin: "shared/EggGiftButtonSkin"
                    description: qsTrId("ChatSendEgg")
                    onClicked: root.view.eggGiftClickHandler()
                }
                PlainText {
                    text: qsTrId("SpeakTo")
                    font.pixelSize: 12
                }
                SpeakToList {
                    objectName: "speakTo"
                    view: root.view
                }
                SkinnedButton {
                    objectName: "send"
                    skin: "live/ChatSendButtonSkin"
                    description: qsTrId("send")
                    onClicked: root.view.sendchatClickHandler()

                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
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
