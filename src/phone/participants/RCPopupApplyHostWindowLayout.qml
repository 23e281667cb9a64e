import QtQuick
import QtQuick.Layouts
import Mirvala.Phone
import Mirvala.Toolkit

Rectangle {
    id: root

    required property RCPopupApplyHostWindow view

    color: "#80000000"

    Connections {
        target: root.view

        function onIsOpenChanged() {
            if (root.view.isOpen)
                passwordInput.edit()
        }
    }
    InputBarrier {
        anchors.fill: parent
    }
    // Above the middle, where neither the keyboard nor a toast covers it.
    PopupCard {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.verticalCenter; bottomMargin: root.height * 0.06 }
        width: Math.min(MobileAdapter.ApllyHostWindowWide, root.width - Theme.px(40))

        RowLayout {
            PlainText {
                Layout.fillWidth: true
                text: qsTrId("mobileApplyHost")
                font.pixelSize: MobileAdapter.FontSize34In320Dpi
            }
            SkinnedButton {
                objectName: "closeBtn"
                skin: "mobile/MobileWindowCloseButtonSkin"
                description: qsTrId("Close")
                onClicked: root.view.close()
            }
        }
        InputField {
            id: passwordInput
            objectName: "passwordInput"
            Layout.fillWidth: true
            Layout.preferredHeight: MobileAdapter.ApllyHostWindowPsdHeight
            leftPadding: Theme.px(24)
            rightPadding: Theme.px(24)
            skin: "mobile/ChatBottomBgMobileSkin"
            font.pixelSize: MobileAdapter.LoginInputFontSize
            placeholderText: qsTrId("mobileHostPassword")
            echoMode: TextInput.Password
            text: root.view.password
            onTextEdited: root.view.password = text
            onAccepted: root.view.confirm()
        }
        WideButton {
            objectName: "hostApply"
            skin: "mobile/MobileWindowApplyButtonSkin"
            text: qsTrId("OK")
            onClicked: root.view.confirm()
        }
    }
}
