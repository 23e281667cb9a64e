import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Mirvala.Participants
import Mirvala.Toolkit

// A desktop participant list: the search bar above a window of rows, of which only those in sight are made.
Rectangle {
    id: root

    required property RCUserList view

    objectName: "bg"
    color: Theme.surface
    border.color: Theme.line

    ColumnLayout {
        anchors { fill: parent; margins: 1 }
        spacing: 0

        RowLayout {
            objectName: "searchGroup"
            visible: root.view.searchShown
            Layout.fillWidth: true
            Layout.margins: 4
            spacing: 4

            InputField {
                id: searchField
                objectName: "search"
                Layout.fillWidth: true
                implicitHeight: 26
                padding: 4
                font.pixelSize: 13
                skin: "live/UserListSearchSkin"
                placeholderText: qsTrId("userListSearchPrompt")
                text: root.view.searchText
                onTextEdited: root.view.searchText = text
                onAccepted: root.view.search()
            }
            SkinnedButton {
                objectName: "closeButton"
                visible: root.view.closeShown
                skin: "shared/RowPictureButton"
                description: qsTrId("userListClearSearch")
                onClicked: root.view.clearSearch()

                Picture { anchors.centerIn: parent; name: "glyph:close"; side: 16; color: Theme.muted }
            }
            SkinnedButton {
                objectName: "searchButton"
                skin: "shared/UserlistSearchButton"
                description: qsTrId("Search")
                onClicked: root.view.search()
            }
        }
        ListView {
            id: dg
            objectName: "dg"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: root.view.rows
            boundsBehavior: Flickable.StopAtBounds
            bottomMargin: root.view.endRoom
            T.ScrollBar.vertical: StockScrollBar {}

            // A row that leaves the window waits to show the next one that comes into it: making a row costs many
            // times what moving one does.
            reuseItems: true
            // Rows made ahead beyond the window would all move whenever a raised hand moves one row to the top; a
            // row scrolled into sight is taken from the waiting ones instead.
            cacheBuffer: 0
            delegate: ParticipantRow {
                list: root.view
                width: dg.width
            }
        }
    }

    Connections {
        target: root.view

        function onSearchFocusWanted() {
            searchField.edit()
        }
    }
}
