import QtQuick
import Mirvala.Devices
import Mirvala.Toolkit

Column {
    id: root

    required property RCClassModeSetting view

    topPadding: 24
    leftPadding: 20
    spacing: 33

    component Label: PlainText {
        height: 25
        font.pixelSize: 12
        font.family: "微软雅黑,Arial"
        color: "#333333"
    }

    RCMediaSettingTitleBox {
        height: 140
        title: qsTrId("MediaSettingClassModeButton")

        Column {
            spacing: 20

            Row {
                objectName: "classModeGroup"
                visible: root.view.classModeRowVisible
                spacing: 10

                Label { text: qsTrId("MediaSettingClassMode") }
                DeviceList {
                    objectName: "modeList"
                    width: 160
                    model: root.view.modeArray
                    currentIndex: root.view.classModeIndex
                    Accessible.name: qsTrId("MediaSettingClassMode")
                    onChosen: index => root.view.modeListChangeHandler(index)
                }
            }
            Row {
                spacing: 10

                Label { text: qsTrId("MediaSettingChatMode") }
                DeviceList {
                    objectName: "chatModeList"
                    width: 160
                    model: root.view.chatModeArray
                    currentIndex: root.view.chatModeIndex
                    Accessible.name: qsTrId("MediaSettingChatMode")
                    onChosen: index => root.view.chatModeListChangeHandler(index)
                }
            }
        }
    }
    RCMediaSettingTitleBox {
        height: 160
        title: qsTrId("MediaSettingClassModeHelpTitle")
        titleWordWidth: 150
        titleColor: "#E2A645"

        Column {
            spacing: 8

            Repeater {
                model: ["MediaSettingClassModeBoxHelp1", "MediaSettingClassModeBoxHelp2",
                        "MediaSettingClassModeBoxHelp3", "MediaSettingClassModeBoxHelp4"]

                PlainText {
                    required property string modelData

                    width: 280
                    text: qsTrId(modelData)
                    wrapMode: Text.Wrap
                    elide: Text.ElideNone
                    font.pixelSize: 12
                    font.family: "微软雅黑,Arial"
                    color: "#666666"
                }
            }
        }
    }
}
