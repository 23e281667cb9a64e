import QtQuick
import QtQuick.Layouts
import Mirvala.Toolkit
import Mirvala.Web

// The address bar. The view places its page display below it.
Rectangle {
    id: root

    required property RCBrowserBase view

    component BarButton: SkinnedButton {
        Layout.fillHeight: true
        Layout.preferredWidth: height

        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    color: Theme.line

    SkinnedPanel {
        objectName: "addr_group"
        width: parent.width
        height: root.view.barHeight
        skin: "shared/BrowserAddressBarBgSkin"

        RowLayout {
            anchors { fill: parent; margins: root.view.barHeight / 8 }
            spacing: 0

            BarButton {
                objectName: "back"
                visible: root.view.isMobile
                skin: "shared/HistoryLeftButtonSkin"
                description: qsTrId("Back")
                onClicked: root.view.clickBack()
            }
            BarButton {
                objectName: "forward"
                visible: root.view.isMobile
                skin: "shared/HistoryRightButtonSkin"
                description: qsTrId("webForward")
                onClicked: root.view.clickForward()
            }
            InputField {
                objectName: "address"
                Layout.fillWidth: true
                Layout.fillHeight: true
                skin: "shared/BrowserAddressSkin"
                leftPadding: height / 3
                rightPadding: leftPadding
                color: Qt.color(qsTrId("DefaultInputColor"))
                font.pixelSize: root.view.isMobile ? qsTrId("DefaultFontSizeMobile") : qsTrId("DefaultFontSize")
                readOnly: !root.view.editable
                // Two more than the class can be sent, one more even after the field drops the first half of a
                // character at its end, so that a longer address is refused rather than cut.
                maximumLength: 65537
                cutsPastesWhole: false
                pastedLinesJoin: ""
                text: root.view.address
                inputMethodHints: Qt.ImhUrlCharactersOnly
                EnterKey.type: Qt.EnterKeyGo
                Accessible.name: qsTrId("webAddress")
                onTextEdited: root.view.type(text)
                // Leaving the field for another control ends the typing; leaving the window, to copy an address
                // from elsewhere, does not.
                onActiveFocusChanged: if (!activeFocus && Window.active) root.view.endTyping()
                onAccepted: root.view.confirmAddress()
            }
            BarButton {
                objectName: "browse"
                visible: root.view.editable
                skin: "shared/BrowserButtonSkin"
                description: qsTrId("webRefresh")
                onClicked: root.view.confirmAddress()
            }
        }
    }
}
