import QtQuick
import QtQuick.Layouts
import Mirvala.Frame
import Mirvala.Phone
import Mirvala.Toolkit

SkinnedPanel {
    id: root

    required property SettingsMobile view

    component Caption: PlainText {
        Layout.preferredWidth: Theme.px(160)
        color: Theme.muted
        font.pixelSize: Theme.px(26)
    }

    // The arrows step through the devices' names.
    component DeviceSpinner: RowLayout {
        id: spinner

        required property var names
        required property int current
        required property string description

        // The entry before the one shown; the last one where the one shown, a device pulled out, is no longer listed.
        readonly property int before: Math.min(current, names.length) - 1

        signal picked(int index)

        Layout.fillWidth: true
        Layout.columnSpan: 2
        spacing: 0

        SkinnedButton {
            objectName: "previous"
            enabled: spinner.before >= 0
            skin: "mobile/SettingsPreviousButton"
            description: qsTrId("video.previousDevice").arg(spinner.description)
            onClicked: spinner.picked(spinner.before)
        }
        PlainText {
            Layout.fillWidth: true
            text: spinner.names[spinner.current] ?? qsTrId("video.noDevice")
            font.pixelSize: Theme.px(26)
            horizontalAlignment: Text.AlignHCenter
        }
        SkinnedButton {
            objectName: "next"
            enabled: spinner.current < spinner.names.length - 1
            skin: "mobile/SettingsNextButton"
            description: qsTrId("video.nextDevice").arg(spinner.description)
            onClicked: spinner.picked(spinner.current + 1)
        }
    }

    component Percentage: PlainText {
        required property int value

        Layout.preferredWidth: Theme.px(80)
        text: value + "%"
        font.pixelSize: Theme.px(26)
        horizontalAlignment: Text.AlignRight
    }

    skin: "mobile/SettingsBgSkin"

    InputBarrier { anchors.fill: parent }

    GridLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - Theme.px(64), Theme.px(800))
        columns: 3
        rowSpacing: Theme.px(20)
        columnSpacing: Theme.px(12)

        PlainText {
            Layout.columnSpan: 2
            Layout.fillWidth: true
            text: qsTrId("video.settings")
            font { pixelSize: Theme.px(32); bold: true }
        }
        SkinnedButton {
            objectName: "closeSettings"
            Layout.alignment: Qt.AlignRight
            skin: "mobile/SettingsCloseButton"
            description: qsTrId("Close")
            onClicked: root.view.close()
        }

        Caption { id: camLabel; text: qsTrId("video.camera") }
        DeviceSpinner {
            objectName: "camList"
            names: root.view.camNames
            current: root.view.camIndex
            description: camLabel.text
            onPicked: index => root.view.pickCamera(index)
        }

        Caption { id: micLabel; text: qsTrId("video.microphone") }
        DeviceSpinner {
            objectName: "micList"
            names: root.view.micNames
            current: root.view.micIndex
            description: micLabel.text
            onPicked: index => root.view.pickMicrophone(index)
        }

        Caption { id: micGainLabel; text: qsTrId("video.micGain") }
        SettingsHSlider {
            objectName: "micGainHSlider"
            Layout.fillWidth: true
            value: root.view.micGain
            Accessible.name: micGainLabel.text
            onMoved: root.view.setMicGain(value)
        }
        Percentage { objectName: "micGainValue"; value: root.view.micGain }

        Caption { id: speakerVolLabel; text: qsTrId("video.speakerVolume") }
        SettingsHSlider {
            objectName: "speakerVolHSlider"
            Layout.fillWidth: true
            value: root.view.speakerVolume
            Accessible.name: speakerVolLabel.text
            onMoved: root.view.setSpeakerVolume(value)
        }
        Percentage { objectName: "speakerVolValue"; value: root.view.speakerVolume }
    }
}
