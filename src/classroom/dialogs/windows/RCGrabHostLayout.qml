import QtQuick
import QtQuick.Layouts
import Mirvala.Dialogs
import Mirvala.Toolkit

PopupFrame {
    id: root

    required property RCGrabHost view

    popup: view

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true

        Row {
            id: entry
            anchors.centerIn: parent

            SkinnedPanel {
                width: 235
                height: 36
                skin: "shared/InviteWindowAddressBorder"

                InputField {
                    objectName: "passwordInput"
                    anchors { fill: parent; leftMargin: 8; rightMargin: 8 }
                    echoMode: TextInput.Password
                    text: root.view.password
                    placeholderText: qsTrId("EnterHostPassword")
                    font.pixelSize: 14
                    enabled: !root.view.isChecking
                    onTextChanged: root.view.password = text
                    onAccepted: root.view.onGrabHostConformClick()
                    Component.onCompleted: forceActiveFocus()
                }
            }
            SkinnedButton {
                objectName: "conformButton"
                width: 74
                height: 36
                skin: "oskarel/ApplyHostConformButtonSkin"
                text: qsTrId("GrabHostSubmit")
                font.pixelSize: 14
                enabled: !root.view.isChecking
                onClicked: root.view.onGrabHostConformClick()

                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
        PlainText {
            objectName: "hint"
            anchors { top: entry.bottom; topMargin: 8; left: entry.left; right: entry.right }
            visible: text !== ""
            text: root.view.hint
            color: Theme.danger
            font.pixelSize: 12
            wrapMode: Text.Wrap
            elide: Text.ElideNone
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
