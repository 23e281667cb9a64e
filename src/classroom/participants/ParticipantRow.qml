import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Mirvala.Participants
import Mirvala.Toolkit

// One participant of a desktop list. It only shows its look and hands every click to the list.
Item {
    id: row

    required property RCUserList list
    required property var look
    required property int micStep
    required property int nodeId
    required property int index
    readonly property var skins: list.skins
    // Set aside by the list to show someone else later. A row taken back still stands where it last was until the list
    // places it, and its hover, if let go at once, would take the pointer there for its own: it lets go once placed.
    property bool pooled: false
    // Where in the list's window the row stood when its open menu was opened.
    property real menuPlace: 0

    function placed() {
        if (visible)
            pooled = false
    }

    component RowButton: SkinnedButton {
        font.pixelSize: 13
    }

    // A tip in the frame's look beside the control that holds it, made only once it is first wanted: rows come and
    // go as the list scrolls, and most of their tips are never asked for.
    component RowTip: Loader {
        id: holder

        property bool shown: false
        property string text

        active: false
        onShownChanged: if (shown) active = true
        sourceComponent: Tip {
            parent: holder.parent
            text: holder.text
            visible: holder.shown && !row.pooled
        }
    }

    // Where a list labels its entries itself, the one without a label is an icon, which its tip names.
    component Entry: RowButton {
        required property string key
        objectName: key
        text: row.skins.labelled ? (row.skins[key + "Label"] ?? "") : ""
        description: ({chat: qsTrId("userListPrivateChat"), grabHost: qsTrId("userListGrabHost"),
                       setHost: qsTrId("userListSetHost"), kickOut: qsTrId("userListKickOut")})[key] ?? ""

        RowTip {
            shown: parent.hovered && row.skins.labelled && parent.text === ""
            text: parent.description
        }
    }

    // A menu of the row, below its button, in a list that scrolls.
    component RowMenu: StockPopup {
        id: rowMenu

        readonly property PopupWheelShade wheelShade: PopupWheelShade { popup: rowMenu }
        readonly property PopupKeys keys: PopupKeys { popup: rowMenu }

        y: parent.height
        x: parent.width - width
        onAboutToShow: row.menuPlace = row.placeInWindow()
        // Below a row near the window's foot the menu has too little room: it comes up until it fits.
        margins: 0
        padding: 1
        background: Rectangle { color: Theme.surface; border.color: Theme.line }
    }

    // The seven level skins stay made, and a new level only shows another of them: meters change five times a
    // second on every speaking row.
    component MicToggle: T.AbstractButton {
        id: toggle

        property int step: 1
        property string set: "live"
        property bool selected: false
        property string description

        implicitWidth: 22
        implicitHeight: 22
        hoverEnabled: true

        // A control shows the arrow over itself, whatever the group around it shows.
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        Accessible.role: Accessible.Button
        Accessible.name: description
        Accessible.checked: selected

        background: Item {
            Repeater {
                model: 7

                Skin {
                    required property int index

                    anchors.fill: parent
                    visible: index + 1 === toggle.step
                    name: toggle.set + "/UserListItemMicLevel" + (index + 1)
                    hovered: toggle.hovered || toggle.visualFocus
                    pressed: toggle.down
                    selected: toggle.selected
                    description: toggle.description
                }
            }
        }
    }


    objectName: "row"
    implicitHeight: look.height
    Accessible.role: Accessible.ListItem
    Accessible.name: look.shownName

    // The row's ground, in the list's own colour, with the line under it, and what lies on the ground painted into
    // it: each row that moves when a hand goes up is drawn again, and every piece in it costs the software renderer as
    // much again. The level meter changes five times a second on a speaking row and keeps drawing itself.
    PicturePlate {
        objectName: "lineImg"
        anchors.fill: parent
        color: Theme.surface
        line: Theme.line
        covered: content
        kept: [micToggle]
    }

    TapHandler {
        acceptedButtons: Qt.LeftButton
        onDoubleTapped: row.list.rowDoubleClicked(row.nodeId)
    }

    // A row waiting to show another participant hides, as Qt leaves that of a removed one in sight, and takes its
    // menus, its hover and its tips with it, so that none acts on or names whoever the row shows next.
    ListView.onPooled: {
        pooled = true
        menu.close()
        calls.close()
        visible = false
    }
    ListView.onReused: {
        visible = true
        Qt.callLater(placed)
        orderKeys()
    }
    Component.onCompleted: orderKeys()
    // A row moves when a hand goes up or somebody leaves above it, and its open menu would go with it and slide
    // another entry under the pointer that was about to press one: the menus go instead, as when a press lands
    // elsewhere. A list scrolled to its foot moves all its rows when it gets shorter, or when one below the window
    // goes to its head, and one that loses a row above keeps the rows in sight where they were: what counts is where
    // the row stands in the window. The list may pass a row through other places while it lays out one change, so
    // only where the row ends up counts.
    onYChanged: if (menu.visible || calls.visible) Qt.callLater(closeMenusIfMoved)

    Connections {
        target: row.ListView.view
        enabled: menu.visible || calls.visible

        function onContentYChanged() {
            Qt.callLater(row.closeMenusIfMoved)
        }
    }

    function placeInWindow() {
        return y - (ListView.view ? ListView.view.contentY : 0)
    }

    function closeMenusIfMoved() {
        if (Math.abs(placeInWindow() - menuPlace) < 0.5)
            return
        menu.close()
        calls.close()
    }

    // Tab takes the rows in the order in which they were made: the list puts them back in the order shown once it
    // has placed them, when they are moved, made or reused.
    function orderKeys() {
        if (parent)
            list.orderKeys(parent)
    }

    GridLayout {
        id: content
        objectName: "content"
        anchors { fill: parent; leftMargin: 6; rightMargin: 6 }
        columns: row.look.twoLines ? 1 : 2
        rowSpacing: 0
        columnSpacing: 4

        RowLayout {
            objectName: "nameGroup"
            Layout.fillWidth: true
            spacing: 4

            Picture {
                objectName: "head"
                name: "userList/" + row.look.avatar
                side: row.look.avatarSize
                Accessible.name: row.look.shownName

                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
            // A row that runs short of room first takes a smaller type, then cuts the name before its role, so that
            // the role stays whole in sight: who presents or assists matters more than the end of a name, which the
            // tip shows whole. The cut is measured in the smallest type, with a pixel to spare for the shaping.
            PlainText {
                id: userName

                readonly property bool cut: text !== row.look.shownName || truncated

                objectName: "userName"
                Layout.fillWidth: true
                text: {
                    const whole = row.look.shownName
                    const role = whole.substring(row.look.name.length)
                    const room = width - 2
                    if (role === "" || room <= 0 || smallestType.advanceWidth(whole) <= room)
                        return whole
                    return smallestType.elidedText(row.look.name, Qt.ElideRight, room - smallestType.advanceWidth(role))
                        + role
                }
                color: row.look.nameColor
                font.pixelSize: 13
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: smallestType.font.pixelSize
                Accessible.name: row.look.shownName

                RowTip {
                    shown: nameArea.containsMouse && userName.cut
                    text: row.look.shownName
                }

                FontMetrics {
                    id: smallestType
                    font { family: userName.font.family; pixelSize: 11; hintingPreference: userName.font.hintingPreference }
                }
                MouseArea {
                    id: nameArea
                    anchors.fill: parent
                    hoverEnabled: parent.cut && !row.pooled
                    acceptedButtons: Qt.NoButton
                }
            }
            Picture {
                objectName: "deviceTypeIcon"
                visible: row.look.deviceIcon !== ""
                name: row.look.deviceIcon === "" ? "" : "userList/" + row.look.deviceIcon
                side: 16

                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
            RowButton {
                objectName: "hand"
                visible: row.look.handShown
                skin: "shared/RowPictureButton"
                description: qsTrId("userListLowerHand")
                // A lowered hand sends its row down the list, and the next raised hand comes to the spot: the second
                // click of a double click would lower that one too.
                mergesQuickClicks: true
                onClicked: row.list.handClicked(row.nodeId)

                Picture { anchors.centerIn: parent; name: "userList/handup"; side: 16 }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
        RowLayout {
            objectName: "actionGroup"
            Layout.alignment: Qt.AlignRight
            spacing: 2

            // Everything here is a button; one handler keeps the pointing hand for all of them.
            HoverHandler { cursorShape: Qt.PointingHandCursor }

            RowLayout {
                objectName: "giftGroup"
                visible: row.look.giftShown
                spacing: 2

                RowButton {
                    objectName: "flowerImg"
                    enabled: row.look.flowerGives
                    skin: "shared/RowPictureButton"
                    description: qsTrId("ChatSendFlower")
                    onClicked: row.list.flowerClicked(row.nodeId)

                    Picture { anchors.centerIn: parent; name: "userList/flowerIcon"; side: 16 }
                }
                PlainText { objectName: "flowerLabel"; text: row.look.flowers; font.pixelSize: 12 }
                Picture { objectName: "eggImg"; visible: row.look.eggShown; name: "userList/eggIcon"; side: 16 }
                PlainText {
                    objectName: "eggLabel"
                    visible: row.look.eggShown
                    text: row.look.eggs
                    font.pixelSize: 12
                }
            }
            RowLayout {
                objectName: "reserveTeacherGroup"
                visible: row.look.reserveShown

                RowButton {
                    objectName: "reserveTeacherButton"
                    enabled: row.look.reserveEnabled
                    skin: "live/ReserveTeacherButtonSkin"
                    text: qsTrId("userListReserveTeacher")
                    font.pixelSize: 12
                    onClicked: row.list.reserveTeacherClicked()
                }
            }
            RowButton {
                objectName: "camera"
                visible: row.look.cameraShown
                enabled: row.look.cameraEnabled
                selected: row.look.cameraOn
                skin: row.skins.camera
                description: row.look.cameraTip
                mergesQuickClicks: true
                onClicked: row.list.cameraClicked(row.nodeId)

                RowTip {
                    shown: parent.hovered && parent.description !== ""
                    text: parent.description
                }
            }
            MicToggle {
                id: micToggle
                objectName: "mic"
                enabled: row.look.micEnabled
                selected: row.look.micOn
                set: row.skins.micSet
                step: row.micStep
                description: row.look.micTip
                onClicked: row.list.micClicked(row.nodeId)
                // Opening and closing take turns here: the second click of a double click would undo the first.
                onDoubleClicked: {}

                RowTip {
                    shown: parent.hovered && parent.description !== ""
                    text: parent.description
                }
            }
            RowButton {
                objectName: "authority"
                visible: row.look.authorityShown || row.look.authorityKeepsPlace
                enabled: !row.look.authorityKeepsPlace
                opacity: row.look.authorityKeepsPlace ? 0 : 1
                skin: row.skins.authority
                description: qsTrId("userListActions")
                onClicked: menu.visible ? menu.close() : menu.open()

                RowMenu {
                    id: menu
                    objectName: "authorityMenu"

                    ColumnLayout {
                        spacing: 0

                        // A menu shows the arrow over all of itself; here too everything is a button.
                        HoverHandler { cursorShape: Qt.PointingHandCursor }

                        Entry {
                            key: "chat"
                            visible: row.look.chatShown
                            skin: row.skins.chat
                            onClicked: { menu.close(); row.list.chatClicked(row.nodeId) }
                        }
                        Entry {
                            key: "grabHost"
                            visible: row.look.grabHostShown
                            skin: row.skins.grabHost
                            onClicked: { menu.close(); row.list.grabHostClicked(row.nodeId) }
                        }
                        Entry {
                            key: "setHost"
                            visible: row.look.setHostShown
                            skin: row.skins.setHost
                            onClicked: { menu.close(); row.list.setHostClicked(row.nodeId) }
                        }
                        RowButton {
                            objectName: "setPresenter"
                            visible: row.look.setPresenterShown
                            selected: row.look.presenterTicked
                            skin: row.skins.setPresenter
                            text: row.skins.labelled ? row.look.presenterTip : ""
                            color: row.look.presenterTicked ? "white" : "#333333"
                            description: row.look.presenterTip
                            onClicked: {
                                menu.close()
                                row.list.presenterChanged(row.nodeId, !row.look.presenterTicked)
                            }
                        }
                        RowButton {
                            objectName: "annotate"
                            visible: row.look.rightsShown
                            enabled: !row.look.rightsLocked
                            selected: row.look.annotateTicked
                            skin: "shared/UserListItemAnnotate"
                            description: qsTrId("userListAnnotate")
                            onClicked: row.list.annotateChanged(row.nodeId, !row.look.annotateTicked)
                        }
                        RowButton {
                            objectName: "shareDoc"
                            visible: row.look.rightsShown
                            enabled: !row.look.rightsLocked
                            selected: row.look.shareDocTicked
                            skin: "shared/UserListItemShareDoc"
                            description: qsTrId("userListShareDoc")
                            onClicked: row.list.shareDocChanged(row.nodeId, !row.look.shareDocTicked)
                        }
                        Entry {
                            key: "kickOut"
                            visible: row.look.kickOutShown
                            skin: row.skins.kickOut
                            onClicked: { menu.close(); row.list.kickOutClicked(row.nodeId) }
                        }
                    }
                }
            }
            RowButton {
                objectName: "callOut"
                visible: row.look.callOutShown
                skin: "live/CallOutButtonSkin"
                description: qsTrId("userListCallOut")
                onClicked: calls.visible ? calls.close() : calls.open()

                HoverHandler { cursorShape: Qt.PointingHandCursor }

                RowMenu {
                    id: calls
                    objectName: "callOutMenu"

                    ColumnLayout {
                        spacing: 0

                        // A menu shows the arrow over all of itself; here too everything is a button.
                        HoverHandler { cursorShape: Qt.PointingHandCursor }

                        RowButton {
                            objectName: "callQQ"
                            visible: row.look.callQQShown
                            skin: "shared/CallQQButtonSkin"
                            description: qsTrId("userListCallQQ")
                            onClicked: { calls.close(); row.list.callQQClicked(row.nodeId) }
                        }
                        RowButton {
                            objectName: "callSkype"
                            visible: row.look.callSkypeShown
                            skin: "shared/CallSkypeButtonSkin"
                            description: qsTrId("userListCallSkype")
                            onClicked: { calls.close(); row.list.callSkypeClicked(row.nodeId) }
                        }
                        RowButton {
                            objectName: "callPhone"
                            visible: row.look.callPhoneShown
                            skin: "shared/CallPhoneButtonSkin"
                            description: qsTrId("userListCallPhone")
                            onClicked: { calls.close(); row.list.callPhoneClicked(row.nodeId) }
                        }
                    }
                }
            }
        }
    }
}
