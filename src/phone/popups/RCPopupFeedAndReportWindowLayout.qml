import QtQuick
import QtQuick.Layouts
import Mirvala.Phone
import Mirvala.Toolkit

PopupCard {
    id: root

    required property RCPopupFeedAndReportWindow view

    RowLayout {
        PlainText {
            Layout.fillWidth: true
            text: root.view.title
            font.pixelSize: MobileAdapter.FrameTitleFontSize
        }
        SkinnedButton {
            objectName: "cancel"
            skin: "mobile/TitleCancelButtonSkin"
            text: qsTrId("Cancel")
            onClicked: root.view.close()
        }
    }
    PlainText { text: qsTrId("more.question") }
    PlainText {
        text: qsTrId("more.chooseAll")
        color: Theme.muted
    }
    Repeater {
        model: root.view.reasons

        WideButton {
            required property string modelData

            objectName: "reason"
            skin: "mobile/ChoiceSkin"
            text: modelData
            selected: root.view.chosen.includes(modelData)
            onClicked: root.view.toggle(modelData)
        }
    }
    Item { Layout.fillHeight: true }
    WideButton {
        objectName: "done"
        skin: "mobile/TitleConformButtonSkin"
        text: qsTrId("OK")
        onClicked: root.view.close()
    }
}
