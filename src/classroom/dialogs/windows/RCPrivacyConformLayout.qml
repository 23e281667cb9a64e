import QtQuick
import QtQuick.Layouts
import Mirvala.Dialogs
import Mirvala.Toolkit

PopupFrame {
    id: root

    required property RCPrivacyConform view

    popup: view

    component Link: PlainText {
        id: link

        signal activated()

        color: Theme.accent
        font { pixelSize: 12; underline: hover.hovered }
        Accessible.role: Accessible.Link

        HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: link.activated() }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        spacing: 18

        Picture { name: "glyph:videocam_off"; side: 72; color: Theme.accent }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8

            PlainText {
                Layout.fillWidth: true
                text: qsTrId("PrivacyConformWordsTitle")
                font { pixelSize: 18; bold: true }
                wrapMode: Text.Wrap
            }
            PlainText {
                Layout.fillWidth: true
                text: qsTrId("PrivacyConformWordsContent")
                color: "#666666"
                font.pixelSize: 13
                wrapMode: Text.Wrap
                elide: Text.ElideNone
            }
        }
    }
    SkinnedButton {
        objectName: "confromButton"
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 115
        Layout.preferredHeight: 35
        skin: "shared/PrivacyWindowConformButton"
        text: qsTrId("PrivacyConformButton")
        font.pixelSize: 14
        onClicked: root.view.conform()

        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
    Row {
        Layout.alignment: Qt.AlignHCenter
        spacing: 4

        PlainText { text: qsTrId("PrivacyErrorLabel"); color: "#969696"; font.pixelSize: 12 }
        Link {
            objectName: "downloadChrome"
            text: qsTrId("PrivacyDownloadChrome")
            onActivated: root.view.onDownloadChromeClick()
        }
        PlainText { text: qsTrId("PrivacyDownloadOr"); color: "#969696"; font.pixelSize: 12 }
        Link {
            objectName: "downloadWinAirApp"
            text: qsTrId("PrivacyDownloadWinAirApp")
            onActivated: root.view.onDownloadWinAirAppClick()
        }
    }
}
