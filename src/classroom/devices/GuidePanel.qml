import QtQuick
import Mirvala.Devices
import Mirvala.Toolkit

// The right half of a guide step: a rule, then one status box or the page's help.
Row {
    id: root

    required property DevicePage page
    property string helpTitle
    property list<string> helpKeys

    spacing: 16

    Hairline {
        objectName: "guideRule"
        vertical: true
        height: root.height
        color: root.page.guideRuleColor
    }
    Item {
        width: 240
        height: root.height

        Row {
            objectName: "statusBox"
            visible: root.page.panelKind !== "help"
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            Item {
                objectName: "statusIcon"
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                height: 28

                // The check shows white through the green ring, which alone hardly stands out of a green ground.
                Rectangle {
                    visible: root.page.panelKind === "success"
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    radius: 10
                    color: "white"
                }
                Picture {
                    anchors.fill: parent
                    name: root.page.panelKind === "success" ? "glyph:check_circle" : "glyph:warning"
                    color: root.page.panelKind === "success" ? "#2ADD48" : "#F5C342"
                    side: 28
                }
            }
            PlainText {
                width: 190 - 36
                anchors.verticalCenter: parent.verticalCenter
                text: root.page.panelText === "" ? "" : qsTrId(root.page.panelText)
                wrapMode: Text.Wrap
                elide: Text.ElideNone
                font.pixelSize: 14
                font.family: "微软雅黑,Arial"
                color: root.page.guideFontColor
            }
        }
        HelpGroup {
            objectName: "helpGroup"
            visible: root.page.panelKind === "help"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            page: root.page
            title: root.helpTitle
            keys: root.helpKeys
            textColor: root.page.guideFontColor
        }
    }
}
