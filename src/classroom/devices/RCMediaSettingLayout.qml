import QtQuick
import QtQuick.Layouts
import Mirvala.Devices
import Mirvala.Toolkit

PopupFrame {
    id: root

    required property RCMediaSetting view

    popup: view
    spacing: 0
    bottomPadding: 0
    implicitWidth: 500
    implicitHeight: 428

    RowLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        spacing: 0

        Rectangle {
            Layout.preferredWidth: 126
            Layout.fillHeight: true
            color: "#F4F6F8"

            Column {
                Repeater {
                    model: root.view.tabKeys

                    SkinnedButton {
                        required property string modelData
                        required property int index

                        objectName: ["speakerButton", "micButton", "cameraButton", "classModeButton"][index]
                        visible: index !== 3 || root.view.classModeButtonVisible
                        width: 126
                        height: 42
                        skin: "live/MediaSettingTabBarButtonSin"
                        selected: root.view.selectedTab === index
                        color: selected ? root.view.chosenTabColor : "#333333"
                        text: qsTrId(modelData)
                        font.pixelSize: 14
                        // A click takes the keys along, so that they never stay lit on a tab left behind.
                        focusPolicy: Qt.StrongFocus
                        onClicked: root.view.chooseTab(index)

                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                    }
                }
            }
        }
        Slot {
            Layout.fillWidth: true
            Layout.fillHeight: true
            item: root.view.tabContent
        }
    }
}
