import QtQuick
import QtQuick.Dialogs
import Mirvala.Toolkit

Item {
    id: root

    required property FileChooser view

    FileDialog {
        id: dialog
        title: root.view.title
        nameFilters: root.view.filters
        currentFolder: root.view.folder
        fileMode: root.view.saveAs ? FileDialog.SaveFile : FileDialog.OpenFile
        // Qt's own dialog says "Open" on its button whatever it is for.
        acceptLabel: root.view.saveAs ? qsTrId("Save") : ""
        onAccepted: root.view.finish(selectedFile, currentFolder)
        onRejected: root.view.finish("")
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
