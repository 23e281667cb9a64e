import QtQuick
import Mirvala.Frame
import Mirvala.Phone
import Mirvala.Toolkit

ScreenPage {
    id: root

    required property LiveListView view

    screen: view
    title: qsTrId("app.name")
    hasBack: false
    actions: SkinnedButton {
        objectName: "setting"
        width: height
        height: parent.height
        skin: "mobile/TitleSettingButtonSkin"
        description: qsTrId("settings.title")
        onClicked: root.view.openSettings()
    }

    component Tab: SkinnedButton {
        width: root.width / 2
        height: MobileAdapter.ShareTabTitleHeight
        skin: "mobile/ListTabSkin"
        font.pixelSize: MobileAdapter.LoginSetButtonFontSize
    }

    Row {
        id: tabs

        Tab {
            objectName: "liveTab"
            text: qsTrId("list.classes")
            selected: !root.view.showsResources
            onClicked: root.view.showResources(false)
        }
        Tab {
            objectName: "resourceTab"
            text: qsTrId("list.resources")
            selected: root.view.showsResources
            onClicked: root.view.showResources(true)
        }
    }
    Slot {
        anchors { fill: parent; topMargin: tabs.height }
        visible: root.view.showsResources
        item: root.view.resources
    }
    Item {
        anchors { fill: parent; topMargin: tabs.height }
        visible: !root.view.showsResources
        clip: true

        Item {
            id: indicator
            width: parent.width
            height: root.view.loading ? MobileAdapter.Size120In320Dpi : 0

            Loader {
                anchors.centerIn: parent
                active: root.view.loading
                sourceComponent: Spinner { objectName: "loading"; size: Theme.px(64); tickWidth: Theme.px(5) }
            }
        }
        PlainText {
            objectName: "releaseHint"
            width: parent.width
            height: MobileAdapter.Size120In320Dpi
            text: qsTrId("list.release")
            color: Theme.muted
            horizontalAlignment: Text.AlignHCenter
            opacity: root.view.releaseHintShown ? 1 : 0

            Behavior on opacity { NumberAnimation { duration: 200 } }
        }
        Placard {
            objectName: "emptyList"
            visible: root.view.outcome === LiveListView.Empty
            picture: "main/emptyList"
            text: qsTrId("list.empty")
        }
        ListView {
            objectName: "classList"
            anchors { fill: parent; topMargin: indicator.height }
            visible: root.view.outcome !== LiveListView.Offline
            model: root.view.classes
            currentIndex: root.view.selectedIndex
            flickableDirection: Flickable.VerticalFlick
            spacing: 2
            onContentYChanged: if (dragging) root.view.listScrolled(contentY - originY)
            onDragEnded: root.view.listReleased()

            delegate: LivelistItem {
                required property int index

                width: ListView.view.width
                focused: index === root.view.selectedIndex
                onChosen: root.view.openClass(index)
            }
        }
        MouseArea {
            objectName: "retry"
            anchors.fill: parent
            visible: root.view.outcome === LiveListView.Offline
            Accessible.role: Accessible.Button
            Accessible.name: qsTrId("list.offline")
            onClicked: root.view.reload()

            Placard {
                picture: "main/noNetwork"
                text: qsTrId("list.offline")
            }
        }
        Picture {
            objectName: "loaded"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.px(48) }
            visible: root.view.justLoaded
            width: Theme.px(260)
            height: Theme.px(52)
            name: "main/loaded"
        }
    }
}
