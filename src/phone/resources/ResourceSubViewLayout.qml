import QtQuick
import Mirvala.Phone
import Mirvala.Toolkit

ScreenPage {
    id: root

    required property ResourceSubView view

    screen: view
    title: view.title

    Slot {
        objectName: "list_group"
        anchors.fill: parent
        item: root.view.list
    }
}
