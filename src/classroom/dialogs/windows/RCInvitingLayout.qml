import QtQuick
import QtQuick.Layouts
import Mirvala.Dialogs
import Mirvala.Toolkit

PopupFrame {
    id: root

    required property RCInviting view

    popup: view
    implicitWidth: 600

    component AddressRow: ColumnLayout {
        id: row

        property alias title: caption.text
        property string address

        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        spacing: 6

        PlainText {
            id: caption
            font.pixelSize: 14
        }
        RowLayout {
            spacing: 10

            SkinnedPanel {
                Layout.fillWidth: true
                Layout.preferredHeight: 32
                skin: "shared/InviteWindowAddressBorder"

                TextInput {
                    objectName: "address"
                    anchors { fill: parent; leftMargin: 8; rightMargin: 8 }
                    verticalAlignment: TextInput.AlignVCenter
                    readOnly: true
                    activeFocusOnPress: false
                    clip: true
                    text: row.address
                    // The start of an address tells more than its end.
                    onTextChanged: cursorPosition = 0
                    color: Theme.text
                    font.pixelSize: 13
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            SkinnedButton {
                objectName: "copyButton"
                Layout.preferredWidth: 80
                Layout.preferredHeight: 32
                skin: "shared/InviteWindowAddressCopyButtonSkin"
                text: qsTrId("InviteCopy")
                font.pixelSize: 14
                onClicked: root.view.copy(row.address)

                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
    }

    AddressRow {
        objectName: "hostRow"
        visible: root.view.showsHostRow
        title: qsTrId("LiveHostMeetingURL")
        address: root.view.hostURL
    }
    AddressRow {
        objectName: "normalRow"
        title: qsTrId("LiveNormalMeetingURL")
        address: root.view.normalURL
    }
    // The mail section is built and kept out of sight.
    ColumnLayout {
        objectName: "mailSection"
        visible: false
        Layout.fillWidth: true

        PlainText { text: qsTrId("EmailInviteTitle"); font.pixelSize: 14 }
        RowLayout {
            PlainText { text: qsTrId("Email"); font.pixelSize: 14 }
            SkinnedPanel {
                Layout.fillWidth: true
                Layout.preferredHeight: 32
                skin: "shared/InviteWindowAddressBorder"

                InputField {
                    objectName: "emailEntry"
                    anchors.fill: parent
                    text: root.view.entry
                    placeholderText: root.view.entryPrompt
                    font.pixelSize: 14
                    onTextChanged: root.view.entry = text
                    onAccepted: root.view.addAddress()
                }
            }
            SkinnedButton {
                objectName: "addEmail"
                skin: "shared/InviteWindowAddAdress"
                description: qsTrId("EmailInviteTitle")
                onClicked: root.view.addAddress()
            }
        }
        Repeater {
            model: root.view.addresses

            RCEmailAddressGroup {
                required property string modelData
                required property int index

                emailAddressLabel: modelData
                onRemoved: root.view.removeAddress(index)
            }
        }
        SkinnedButton {
            objectName: "sendRequest"
            implicitWidth: 120
            implicitHeight: 30
            skin: "oskarel/ConformButtonSkin"
            text: qsTrId("SendRequest")
            onClicked: root.view.sendInvitation()
        }
    }
}
