import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Mirvala.Desktop
import Mirvala.Toolkit

// Title bar with the sharing buttons over the workspace and the class control at the right, the middle row of
// panels and their fold columns around the workspace, and the slim bottom bar.
Item {
    id: root

    required property RCMainFrameWebNew frame
    /// What the title bar shows at its left, over the left panel.
    property Component titleStart: Component {
        Picture {
            objectName: "classLogo"
            width: 142
            height: 23
            image: root.frame.classLogo
            name: "webNew/classLogo"
        }
    }
    property bool hasBottomBar: true
    /// The phone's join code beside what the title shows at its left.
    property bool hasQrCode: true

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The title bar: its children lie over one another.
        SkinnedPanel {
            id: titleGroup
            objectName: "titleGroup"
            Layout.fillWidth: true
            Layout.preferredHeight: root.frame.titleGroupHeight
            skin: root.frame.skins.titleBg || ""

            // Where the two rows would run into each other in a narrow window, the sharing buttons take their short
            // form and the class buttons keep their icons, their captions going to tips. The width that the rows
            // need in full is measured while they are in full, and kept while they are short; when buttons come or
            // go (a swap, a role change), the rows go back to full to be measured again.
            property bool compact: false
            property real fullWidth: 0
            function caption(text) { return compact ? "" : text }
            function tipOf(text) { return compact ? text : "" }
            function placeRows() {
                if (!compact) {
                    // The rows place their buttons at the next polish; measuring needs them placed now.
                    sharingButtons.forceLayout()
                    sharingControlBar.forceLayout()
                    meetingControlBar.forceLayout()
                    fullWidth = sharingControlBar.visible ? sharingControlBar.x + sharingControlBar.width + 16
                                                            + meetingControlBar.width + 12 : 0
                }
                compact = width < fullWidth
            }
            function measureAgain() {
                compact = false
                placeRows()
            }
            function shownIn(row) { return Array.from(row.children, each => each.visible ? "1" : "0").join("") }
            readonly property string shownButtons: shownIn(sharingButtons) + "|" + shownIn(meetingControlBar)
            onWidthChanged: Qt.callLater(placeRows)
            onShownButtonsChanged: if (compact) measureAgain()

            Item {
                id: logoGroup
                objectName: "logoGroup"
                width: root.frame.leftPanelWidth
                height: parent.height

                Row {
                    anchors { left: parent.left; leftMargin: 15; verticalCenter: parent.verticalCenter }
                    spacing: 15

                    Loader { anchors.verticalCenter: parent.verticalCenter; sourceComponent: root.titleStart }
                    FrameQrButton {
                        frame: root.frame
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.hasQrCode && root.frame.shows.qr === true
                    }
                }
            }
            PlainText {
                objectName: "className"
                anchors.centerIn: parent
                // Centred in the title, a long name is cut short rather than run under the logo or the buttons.
                width: Math.min(implicitWidth, 2 * Math.max(0, Math.min(parent.width / 2 - logoGroup.width,
                                                                        meetingControlBar.x - 16 - parent.width / 2)))
                visible: root.frame.quenby
                text: root.frame.className
                color: "#1F2833"
                font.pixelSize: 14
            }
            Row {
                id: sharingControlBar
                objectName: "sharingControlBar"
                anchors { left: parent.left; leftMargin: root.frame.sharingIndent; bottom: parent.bottom }
                // An emptied bar keeps the height of its buttons. It stands on the title's foot, so shrinking to
                // nothing would move it down in the frame in which a role change hides its buttons, and the
                // software renderer then leaves their pictures on the screen.
                property real keptHeight: 0
                onImplicitHeightChanged: if (implicitHeight > 0) keptHeight = implicitHeight
                height: keptHeight
                visible: !root.frame.quenby
                spacing: 5
                onWidthChanged: Qt.callLater(titleGroup.placeRows)

                WebNewSharingButtons { id: sharingButtons; frame: root.frame; compact: titleGroup.compact }
            }
            Row {
                id: meetingControlBar
                objectName: "meetingControlBar"
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                spacing: titleGroup.compact ? 8 : 20
                onWidthChanged: Qt.callLater(titleGroup.placeRows)

                Row {
                    objectName: "clockTimeLabelGroup"
                    width: 95
                    height: root.frame.titleGroupHeight
                    spacing: 4
                    visible: root.frame.classControlInBar && root.frame.shows.clockGroup === true

                    Picture { anchors.verticalCenter: parent.verticalCenter; side: 16; name: "webNew/clock" }
                    PlainText {
                        objectName: "classTimeLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.frame.classTimeText !== "" ? root.frame.classTimeText : qsTrId("MainFrameClassWaitStart")
                        color: "#5C6670"
                        font.pixelSize: 12
                    }
                }
                FrameButton {
                    id: timing
                    frame: root.frame
                    controlName: "timing"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.frame.classControlInBar && root.frame.shows.timing === true
                    width: root.frame.english ? 95 : 80
                    text: root.frame.timingLabel
                    onClicked: root.frame.onTimingButtonClickEventHandler(timing.mapToItem(root.frame, 0, 0).x)
                    // An open class control stays under the button when the window's size moves the button.
                    readonly property real placedAt: {
                        titleGroup.x; meetingControlBar.x; x
                        return mapToItem(root.frame, 0, 0).x
                    }
                    onPlacedAtChanged: root.frame.placeClassControlDropButtonList(placedAt)
                }
                FrameButton {
                    frame: root.frame
                    controlName: "backgroundMusic"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !root.frame.recordPlayer && !root.frame.quenby && root.frame.shows.backgroundMusic === true
                    caption: qsTrId("BackgroundMusic")
                    text: titleGroup.caption(caption)
                    tip: titleGroup.tipOf(caption)
                    onClicked: root.frame.bgMusicButtonClickEventHandler()
                }
                FrameButton {
                    frame: root.frame
                    controlName: "polling"
                    anchors.verticalCenter: parent.verticalCenter
                    caption: qsTrId("Polling")
                    text: titleGroup.caption(caption)
                    tip: titleGroup.tipOf(caption)
                    onClicked: root.frame.startVote()
                }
                FrameButton {
                    frame: root.frame
                    controlName: "record"
                    anchors.verticalCenter: parent.verticalCenter
                    // A recording played back is no class to record.
                    visible: !root.frame.recordPlayer && root.frame.shows.record === true
                    caption: qsTrId("Record")
                    text: titleGroup.caption(caption)
                    tip: titleGroup.tipOf(caption)
                    mergesQuickClicks: true
                    onClicked: root.frame.recordButtonClickEvetHandler()
                }
                FrameButton {
                    frame: root.frame
                    controlName: "setting"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !root.frame.quenby && root.frame.shows.setting === true
                    caption: qsTrId("Settings")
                    text: titleGroup.caption(caption)
                    tip: titleGroup.tipOf(caption)
                    onClicked: root.frame.settingButtonClickEventHandler()
                }
                WebNewMoreButton {
                    frame: root.frame
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !root.frame.quenby
                    caption: qsTrId("More")
                    text: titleGroup.caption(caption)
                    tip: titleGroup.tipOf(caption)
                }
                FrameButton {
                    frame: root.frame
                    controlName: "exit"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !root.frame.quenby && root.frame.shows.exit === true
                    caption: qsTrId("Exit")
                    text: titleGroup.caption(caption)
                    tip: titleGroup.tipOf(caption)
                    onClicked: root.frame.onLogOutHandle()
                }
                Row {
                    visible: root.frame.isDesktop
                    spacing: 10

                    Picture { anchors.verticalCenter: parent.verticalCenter; side: 20; name: "classic/menu" }
                    DesktopWindowButtons { frame: root.frame; height: root.frame.titleGroupHeight }
                }
            }
        }

        // The middle row: left panel, its fold column, the workspace, the other fold column, the right panel.
        RowLayout {
            objectName: "middleGroup"
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            SkinnedPanel {
                id: panelLeft
                objectName: "panelLeft"
                Layout.fillHeight: true
                Layout.preferredWidth: root.frame.leftFolded ? 0 : root.frame.leftPanelWidth
                visible: !root.frame.leftFolded
                clip: true
                skin: root.frame.skins.panelLeft || ""
                transform: Translate {
                    x: root.frame.leftFolding ? -panelLeft.width : 0
                    Behavior on x { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
                }

                WebNewColumn { anchors.fill: parent; frame: root.frame; contents: root.frame.leftColumn }
            }
            WebNewFoldColumn {
                objectName: "leftFoldColumn"
                frame: root.frame
                isLeft: true
                ruleHeight: root.frame.leftRuleLong ? 301 : 30
                Layout.fillHeight: true
            }
            WebNewWorkspace {
                frame: root.frame
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
            WebNewFoldColumn {
                objectName: "rightFoldColumn"
                frame: root.frame
                isLeft: false
                visible: root.frame.rightColumn.length > 0
                Layout.fillHeight: true
            }
            SkinnedPanel {
                id: panelRight
                objectName: "panelRight"
                Layout.fillHeight: true
                Layout.preferredWidth: root.frame.rightFolded ? 0 : root.frame.rightPanelWidth
                visible: root.frame.rightColumn.length > 0 && !root.frame.rightFolded
                clip: true
                skin: "webNew/PanelRightBgSkin"
                transform: Translate {
                    x: root.frame.rightFolding ? panelRight.width : 0
                    Behavior on x { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
                }

                WebNewColumn { anchors.fill: parent; frame: root.frame; contents: root.frame.rightColumn }
            }
        }

        // The bottom bar: one strip of three labels.
        Item {
            objectName: "bottomGroup"
            Layout.fillWidth: true
            Layout.preferredHeight: root.frame.quenby ? 40 : 22
            visible: root.hasBottomBar

            // One edition keeps its sharing buttons, the settings and the more menu down here.
            SkinnedPanel {
                objectName: "quenbyBottom"
                anchors.fill: parent
                visible: root.frame.quenby
                skin: "webNew/BottomStripBgSkin"

                PlainText {
                    anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
                    text: root.frame.copyright
                    color: "#8A919A"
                    font.pixelSize: 11
                }
                WebNewSharingButtons {
                    objectName: "bottomSharingControlBar"
                    anchors.centerIn: parent
                    frame: root.frame
                }
                Row {
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    width: root.frame.rightPanelWidth
                    spacing: 20
                    layoutDirection: Qt.RightToLeft

                    WebNewMoreButton {
                        frame: root.frame
                        anchors.verticalCenter: parent.verticalCenter
                        opensUp: true
                        endsWithButton: true
                    }
                    FrameButton {
                        frame: root.frame
                        controlName: "setting"
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTrId("Settings")
                        onClicked: root.frame.settingButtonClickEventHandler()
                    }
                }
            }
            SkinnedPanel {
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                height: 24
                visible: !root.frame.quenby
                skin: "webNew/BottomStripBgSkin"

                PlainText {
                    objectName: "meetingIDLabel"
                    anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
                    width: 260
                    text: root.frame.meetingIDText
                    color: "#8A919A"
                    font.pixelSize: 11
                }
                PlainText {
                    objectName: "copyRightLabel"
                    anchors.centerIn: parent
                    text: root.frame.copyright
                    color: "#8A919A"
                    font.pixelSize: 11
                }
                PlainText {
                    objectName: "timeLabel"
                    anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
                    width: 260
                    visible: false
                    horizontalAlignment: Text.AlignRight
                    text: qsTrId("Duration")
                    color: "#8A919A"
                    font.pixelSize: 11
                }
            }
        }
    }

    WebNewChatBadge { frame: root.frame }
}
