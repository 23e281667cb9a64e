import QtQuick
import Mirvala.Dialogs
import Mirvala.Toolkit

Column {
    id: root

    required property RCCallQQForGuid view

    spacing: 5

    component CallButton: SkinnedButton {
        width: 104
        height: 30
        onClicked: root.view.qqButtonCliclHandler()

        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    PlainText {
        objectName: "seekQQForHelp"
        width: 240
        height: 35
        verticalAlignment: Text.AlignVCenter
        text: qsTrId("MainFrameSettingGuideSeekQQForHelp")
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        color: "#FFFFFF"
        font.pixelSize: 14
        font.family: "微软雅黑,Arial"
    }
    Row {
        spacing: 7

        CallButton {
            objectName: "guideQQButton1"
            skin: "shared/RCMediaSettingGuidCallQQButtonSkin"
            description: qsTrId("seekHelpQQ1")
        }
        CallButton {
            objectName: "guideQQButton2"
            skin: "shared/RCMediaSettingGuidCallQQButtonSkin2"
            description: qsTrId("seekHelpQQ2")
        }
    }
}
