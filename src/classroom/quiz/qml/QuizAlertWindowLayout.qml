import QtQuick
import QtQuick.Layouts
import Mirvala.Toolkit
import Mirvala.Quiz

PopupFrame {
    id: root

    required property QuizAlertWindow view

    popup: view
    bottomPadding: 15

    RowLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        spacing: 12

        Picture { name: "glyph:help_outline"; width: 36; height: 36; color: Theme.accent }
        PlainText {
            objectName: "promptLabel"
            Layout.fillWidth: true
            text: root.view.promptLabel
            wrapMode: Text.Wrap
            font.pixelSize: 14
        }
    }
    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: 35

        SkinnedButton {
            objectName: "confirmButton"
            width: 85
            height: 35
            x: root.view.cancelVisible ? parent.width - 90 - width : (parent.width - width) / 2
            skin: "shared/QuizPublishPollButtonSkin"
            text: root.view.confirmLabel
            font.pixelSize: 14
            onClicked: root.view.confirm()
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
        SkinnedButton {
            objectName: "cancelButton"
            visible: root.view.cancelVisible
            width: 68
            height: 35
            x: parent.width - 10 - width
            skin: "shared/QuizFlieControlButtonSkin"
            text: qsTrId("QuizCancel")
            font.pixelSize: 14
            onClicked: root.view.cancel()
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}
