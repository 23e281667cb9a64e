import QtQuick
import QtQuick.Layouts
import Mirvala.Desktop
import Mirvala.Toolkit

// Three bands: the logo, a picture beside the login card on the centre line, and the copyright.
SkinnedPanel {
    id: root

    required property ClassicLoginView view

    skin: "classic/LoginBgSkin"

    Picture {
        objectName: "loginTopLogo"
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 30 }
        visible: root.view.showsLogo
        width: 220
        height: 40
        image: root.view.logo
        name: "classic/loginTopLogo"
    }
    SkinnedPanel {
        id: band
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 100; bottom: parent.bottom; bottomMargin: 80 }
        skin: "classic/LoginCenterBgSkin"

        SkinnedPanel {
            objectName: "loadingCenterImage"
            anchors { right: parent.horizontalCenter; top: parent.top; bottom: parent.bottom; bottomMargin: 24 }
            width: Math.min(776, parent.width / 2)
            skin: "classic/LoginCenterImageSkin"
        }
        SkinnedPanel {
            objectName: "loadingCenterLogin"
            anchors { left: parent.horizontalCenter; top: parent.top; bottom: parent.bottom; bottomMargin: 24 }
            width: Math.min(430, parent.width / 2)
            skin: "classic/LoginInputAreaBgSkin"

            ColumnLayout {
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: root.view.asksPassword ? 40 : 90 }
                spacing: 16

                Skin {
                    Layout.alignment: Qt.AlignHCenter
                    name: root.view.english ? "classic/LoginInputAreaTitleEnglishSkin" : "classic/LoginInputAreaTitleSkin"
                    label: qsTrId("login.title")
                    fontSize: 22
                }
                InputField {
                    id: nameInput
                    objectName: "nameInput"
                    Layout.preferredWidth: 220
                    Layout.preferredHeight: 35
                    skin: "classic/NameInputBgSkin"
                    leftPadding: 10
                    font.pixelSize: 20
                    color: Qt.color(qsTrId("DefaultInputColor"))
                    placeholderText: qsTrId("EnterName")
                    Tip { visible: nameInput.hovered; text: qsTrId("EnterNameHint") }
                    text: root.view.name
                    onTextEdited: root.view.name = text
                    onAccepted: root.view.confirm()
                }
                InputField {
                    id: passwordInput
                    objectName: "passwordInput"
                    visible: root.view.asksPassword
                    Layout.preferredWidth: 220
                    Layout.preferredHeight: 35
                    skin: "classic/PasswordInputBgSkin"
                    leftPadding: 10
                    font.pixelSize: 20
                    color: Qt.color(qsTrId("DefaultInputColor"))
                    echoMode: TextInput.Password
                    placeholderText: qsTrId("EnterPassword")
                    Tip { visible: passwordInput.hovered; text: qsTrId("EnterPasswordHint") }
                    text: root.view.password
                    onTextEdited: root.view.password = text
                    onAccepted: root.view.confirm()
                }
                Rectangle {
                    visible: root.view.asksPassword && root.view.hint !== ""
                    Layout.preferredWidth: 220
                    Layout.preferredHeight: hint.implicitHeight + 8
                    radius: 3

                    PlainText {
                        id: hint
                        objectName: "passwordTitle"
                        anchors { fill: parent; margins: 4 }
                        text: root.view.hint
                        color: "#FF413D"
                        font.pixelSize: 13
                        wrapMode: Text.Wrap
                    }
                }
                RowLayout {
                    spacing: 20
                    Layout.alignment: Qt.AlignHCenter

                    SkinnedButton {
                        objectName: "conformButton"
                        skin: root.view.english ? "classic/LoginConformEnglishButtonSkin" : "classic/LoginConformButtonSkin"
                        text: qsTrId("OK")
                        font.pixelSize: 16
                        onClicked: root.view.confirm()
                    }
                    SkinnedButton {
                        objectName: "cancelButton"
                        skin: root.view.english ? "classic/LoginConcelEnglishButtonSkin" : "classic/LoginConcelButtonSkin"
                        text: qsTrId("Cancel")
                        font.pixelSize: 16
                        onClicked: root.view.cancel()
                    }
                }
            }
        }
    }
    PlainText {
        objectName: "copyRightLabel"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 80
        horizontalAlignment: Text.AlignHCenter
        text: root.view.copyright
        color: "#9D9D9D"
        font.pixelSize: 28
    }
    Component.onCompleted: nameInput.forceActiveFocus()
}
