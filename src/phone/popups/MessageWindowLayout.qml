import QtQuick
import QtQuick.Layouts
import Mirvala.Phone
import Mirvala.Toolkit

PopupCard {
    id: root

    required property MessageWindow view

    PlainText {
        Layout.alignment: Qt.AlignHCenter
        text: root.view.title
        font.pixelSize: MobileAdapter.LoginTitleFontSize
    }
    PlainText {
        Layout.fillWidth: true
        Layout.fillHeight: true
        text: root.view.message
        wrapMode: Text.Wrap
    }
    WideButton {
        objectName: "close"
        skin: "mobile/MobileNoticeRightButtonSkin"
        text: qsTrId("OK")
        onClicked: root.view.close()
    }
}
