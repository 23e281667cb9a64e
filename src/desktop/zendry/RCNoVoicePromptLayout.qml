import QtQuick
import Mirvala.Desktop
import Mirvala.Toolkit

// 182 × 60 on a light plate with a soft shadow: the text at the top, the two links along the bottom.
InputBarrier {
    id: root

    required property RCNoVoicePrompt view

    takesFingersBeneath: false

    implicitWidth: 182
    implicitHeight: 60

    component Link: PlainText {
        id: link

        signal activated

        y: root.height - height - 5
        color: "#6d9dd1"
        font.pixelSize: 14
        Accessible.role: Accessible.Link

        TapHandler { onTapped: link.activated() }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    Shadow { anchors.fill: parent }
    Rectangle { anchors.fill: parent; radius: 5; color: "#e8eff3" }
    PlainText {
        objectName: "promptLabel"
        x: 14
        y: 13
        width: parent.width - 36
        text: qsTrId("ZendryNoVoice")
        color: "#333333"
        font.pixelSize: 14
    }
    Picture {
        objectName: "closeButton"
        anchors { right: parent.right; top: parent.top; margins: 8 }
        side: 12
        name: "zendry/close"
        Accessible.role: Accessible.Button
        Accessible.name: qsTrId("Close")

        TapHandler { onTapped: root.view.close() }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
    Link {
        objectName: "setButton"
        x: 17
        text: qsTrId("ZendrySet")
        onActivated: root.view.setButton()
    }
    Link {
        objectName: "noPromptButton"
        x: root.width - width - 17
        text: qsTrId("ZendryNoPrompt")
        onActivated: root.view.noPromptButton()
    }
}
