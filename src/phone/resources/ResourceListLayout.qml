import QtQuick
import Mirvala.Phone
import Mirvala.Toolkit

ListView {
    id: root

    required property ResourceList view

    objectName: "list"
    model: view.files
    spacing: 2
    clip: true

    delegate: ResourceListItem {
        required property int index

        width: ListView.view.width
        onTapped: root.view.choose(index)
    }

    Placard {
        objectName: "loading"
        parent: root
        visible: text
        picture: root.view.failed ? "main/noNetwork" : "main/resources"
        text: root.view.status
    }
}
