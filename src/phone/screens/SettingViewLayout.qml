import QtQuick
import QtQuick.Layouts
import Mirvala.Phone
import Mirvala.Toolkit

ScreenPage {
    id: root

    required property SettingView view

    screen: view
    title: qsTrId("settings.title")

    ColumnLayout {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.px(40) }
        spacing: Theme.px(20)

        FormRow {
            objectName: "server_addr"
            label: qsTrId("settings.portal")
            field {
                objectName: "addr_text"
                text: root.view.address
                onTextEdited: root.view.address = field.text
            }
        }
        FormRow {
            label: qsTrId("settings.domain")
            field {
                objectName: "domain_text"
                text: root.view.domain
                onTextEdited: root.view.domain = field.text
            }
        }
        PlainText {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.px(24)
            Layout.bottomMargin: Theme.px(20)
            text: qsTrId("settings.domainHint")
            color: Theme.muted
            font.pixelSize: Theme.px(24)
            wrapMode: Text.Wrap
        }
        FormRow {
            label: qsTrId("settings.name")
            field {
                objectName: "usernametext"
                text: root.view.userName
                placeholderText: qsTrId("login.name")
                maximumLength: 60
                onTextEdited: root.view.userName = field.text
            }
        }
        WideButton {
            objectName: "modify"
            Layout.topMargin: Theme.px(28)
            skin: "mobile/LoginButtonSkin"
            text: qsTrId("settings.save")
            onClicked: root.view.modify_clickHandler()
        }
    }
}
