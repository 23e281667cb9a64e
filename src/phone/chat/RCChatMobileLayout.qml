import QtQuick
import QtQuick.Layouts
import Mirvala.Chat
import Mirvala.Phone
import Mirvala.Toolkit

SkinnedPanel {
    id: root

    required property RCChatMobile view
    readonly property int margin: MobileAdapter.FrameTitleBackPadding

    skin: "mobile/MobileChatBgSkin"

    Item {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bar.top }

        Placard {
            objectName: "placeholder"
            visible: root.view.isEmpty
            picture: "main/noMessage"
            text: qsTrId("mobileBgTipNoMessage")
        }
        EndFollowingList {
            objectName: "messagePanel"
            anchors.fill: parent
            visible: !root.view.isEmpty
            topMargin: root.margin
            spacing: MobileAdapter.ChatMsgsGap
            model: root.view.messages
            Accessible.name: qsTrId("ChatHistory")

            delegate: ChatElement {
                width: ListView.view.width
            }
            footer: Item {
                height: root.margin
            }
        }
    }
    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: MobileAdapter.ChatBottomHeight
        color: Theme.surface

        Hairline {
            width: parent.width
        }
        RowLayout {
            anchors { fill: parent; leftMargin: root.margin; rightMargin: root.margin }
            spacing: 24

            SkinnedButton {
                objectName: "handUpButton"
                implicitWidth: MobileAdapter.ChatTextInputHeight
                implicitHeight: MobileAdapter.ChatTextInputHeight
                skin: "mobile/MobileHandupButtonSkin"
                description: selected ? qsTrId("mobileHandDown") : qsTrId("mobileHandUp")
                selected: root.view.handRaised
                onClicked: root.view.toggleHand()
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                SkinnedPanel {
                    anchors.centerIn: parent
                    width: parent.width
                    height: MobileAdapter.ChatTextInputHeight
                    skin: "mobile/ChatBottomBgMobileSkin"
                }
                InputField {
                    objectName: "chatInput"
                    anchors.fill: parent
                    leftPadding: root.margin
                    rightPadding: root.margin
                    font.pixelSize: MobileAdapter.LoginInputFontSize
                    placeholderText: qsTrId("ChatTogether")
                    text: root.view.draft
                    maximumLength: root.view.draftLimit
                    cutsPastesWhole: false
                    EnterKey.type: Qt.EnterKeyGo
                    onTextEdited: root.view.draft = text
                    onAccepted: root.view.sendchatClickHandler()
                    onActiveFocusChanged: root.view.setEditing(activeFocus)
                    onVisibleChanged: focus = false
                }
            }
        }
    }
}
