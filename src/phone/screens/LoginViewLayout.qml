import QtQuick
import QtQuick.Layouts
import Mirvala.Phone
import Mirvala.Toolkit

ScreenPage {
    id: root

    required property LoginView view

    screen: view
    title: qsTrId("login.title")

    Connections {
        target: root.view
        function onUserNameWanted() { name.field.edit() }
    }
    ColumnLayout {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.px(40) }
        spacing: Theme.px(20)

        Picture {
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: Theme.px(32)
            name: "main/logo"
            side: Theme.px(150)
        }
        FormRow {
            objectName: "roomid_group"
            picture: "glyph:tag"
            field {
                objectName: "meetingidtext"
                text: root.view.meetingid
                placeholderText: root.view.meetingidPrompt
                inputMethodHints: Qt.ImhPreferNumbers
                onTextEdited: root.view.meetingid = field.text
                onAccepted: name.field.edit()
            }

            SkinnedButton {
                objectName: "scan"
                skin: "mobile/ScanButtonSkin"
                description: qsTrId("scan.title")
                onClicked: root.view.scan_clickHandler()
            }
        }
        FormRow {
            id: name
            objectName: "name_group"
            picture: "glyph:person"
            field {
                objectName: "usernametext"
                text: root.view.userName
                placeholderText: root.view.userNamePrompt
                maximumLength: 60
                onTextEdited: root.view.userName = field.text
                onAccepted: password.field.edit()
            }
        }
        FormRow {
            id: password
            objectName: "room_password"
            picture: "glyph:lock"
            field {
                objectName: "roomPWtext"
                text: root.view.password
                placeholderText: qsTrId("login.password")
                echoMode: TextInput.Password
                onTextEdited: root.view.password = field.text
                onAccepted: {
                    field.focus = false
                    root.view.login_clickHandler()
                }
            }
        }
        SkinnedButton {
            id: save
            objectName: "save"
            implicitWidth: remember.implicitWidth
            implicitHeight: Theme.px(72)
            skin: "mobile/MobileSaveNameButtonSkin"
            description: qsTrId("login.remember")
            selected: root.view.remembersName
            onClicked: root.view.remembersName = !selected

            RowLayout {
                id: remember
                height: parent.height
                spacing: Theme.px(16)

                Picture {
                    Layout.leftMargin: Theme.px(24)
                    name: save.selected ? "glyph:check_box" : "glyph:check_box_outline_blank"
                    color: save.selected ? Theme.accent : Theme.muted
                    side: Theme.px(40)
                }
                PlainText { text: save.description }
            }
        }
        WideButton {
            objectName: "login"
            skin: "mobile/LoginButtonSkin"
            text: qsTrId("login.enter")
            onClicked: root.view.login_clickHandler()
        }
    }
}
