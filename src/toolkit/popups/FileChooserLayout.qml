import QtQuick
import QtQuick.Dialogs
import Mirvala.Toolkit

Item {
    id: root

    required property FileChooser view
    property bool gone: false

    FileDialog {
        id: dialog
        title: root.view.title
        nameFilters: root.view.filters
        currentFolder: root.view.folder
        fileMode: root.view.saveAs ? FileDialog.SaveFile : FileDialog.OpenFile
        // Qt's own dialog says "Open" on its button whatever it is for.
        acceptLabel: root.view.saveAs ? qsTrId("Save") : ""
        onAccepted: if (!root.gone) root.view.finish(selectedFile, currentFolder)
        onRejected: if (!root.gone) root.view.finish("")
    }
    // Qt's dialog lies in the window's overlay and outlives this item. What it was opened for may end while it is
    // open, the class that a document was to be shared with among them: it goes too, and answers nobody.
    Component.onDestruction: {
        gone = true
        dialog.close()
    }
    Connections {
        target: root.view

        function onIsOpenChanged() {
            if (!root.view.isOpen)
                return
            if (root.view.saveAs)
                dialog.selectedFile = root.view.folder + "/" + encodeURIComponent(root.view.saveAs)
            dialog.parentWindow = root.Window.window
            dialog.open()
            root.view.fitDialog()
        }
    }
}
