import QtQuick
import Mirvala.Desktop
import Mirvala.Toolkit

// The 10-wide column beside a side panel: the strip that continues the panel titles, its rule, and the fold toggle.
Item {
    id: root

    required property RCMainFrameWebNew frame
    required property bool isLeft
    property int ruleHeight: 30

    implicitWidth: 10

    Rectangle {
        anchors.fill: parent
        color: "#EEF1F5"
    }
    SkinnedPanel {
        objectName: "titleStrip"
        width: 10
        height: 30
        skin: "webNew/SideTitleStripSkin"
    }
    Hairline {
        objectName: "stripRule"
        y: 30
        width: 10
        color: "#DDE2E8"
    }
    FrameButton {
        frame: root.frame
        controlName: root.isLeft ? "hideLeft" : "hideRight"
        x: root.isLeft ? 2 : 0
        anchors.verticalCenter: parent.verticalCenter
        width: root.isLeft ? 10 : 8
        height: 35
        focusPolicy: Qt.NoFocus
        onClicked: root.frame.toggleColumn(root.isLeft)
    }
    Hairline {
        objectName: "edgeRule"
        vertical: true
        x: root.isLeft ? 0 : root.width - width
        height: root.isLeft ? root.ruleHeight : root.height
        visible: root.isLeft || root.frame.rightRule
        color: "#DDE2E8"
    }
}
