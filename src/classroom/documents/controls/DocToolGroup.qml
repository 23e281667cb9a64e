import QtQuick
import QtQuick.Layouts
import Mirvala.Documents
import Mirvala.Toolkit

// The controls for pages and zoom.
RowLayout {
    id: root

    required property DocToolBar view

    component Tool: SkinnedButton {
        id: tool

        required property int command
        required property string look

        skin: root.view.wearsQuobelSkins ? `quobel/DocshareMenubar${look}ButtonQuobelStdSkin`
                                         : `annotation/DocshareMenubar${look}ButtonSkin`
        onClicked: root.view.trigger(command)

        HoverHandler { cursorShape: Qt.PointingHandCursor }
        Tip {
            visible: tool.hovered
            text: tool.description
            delay: 600
        }
    }

    objectName: "toolGroup"
    spacing: view.wearsQuobelSkins ? 10 : 0

    Tool {
        objectName: "syncWithHost"
        command: DocToolBar.SyncWithHost
        look: "Sync"
        description: qsTrId("syncWithHost")
        visible: root.view.showsSync
    }
    Tool {
        objectName: "prevPage"
        command: DocToolBar.PreviousPage
        look: "Prepage"
        description: qsTrId("PreviousPage")
        visible: root.view.showsPageButtons
    }
    PageList {
        objectName: "pageList"
        visible: root.view.showsPageList
        model: root.view.pageCount
        page: root.view.currentPage
        onActivated: index => root.view.choosePage(index + 1)
    }
    Tool {
        objectName: "nextPage"
        command: DocToolBar.NextPage
        look: "Nextpage"
        description: qsTrId("NextPage")
        visible: root.view.showsPageButtons
    }
    Tool {
        objectName: "scaleUp"
        command: DocToolBar.ScaleUp
        look: "ScaleUp"
        description: qsTrId("ScaleUp")
    }
    Tool {
        objectName: "scaleDown"
        command: DocToolBar.ScaleDown
        look: "ScaleDown"
        description: qsTrId("ScaleDown")
    }
    Tool {
        objectName: "fitHeight"
        command: DocToolBar.FitPage
        look: "Fitheight"
        description: qsTrId("FitPage")
        selected: root.view.fitsPage
    }
    Tool {
        objectName: "fitWidth"
        command: DocToolBar.FitWidth
        look: "Fitwidth"
        description: qsTrId("FitWidth")
        selected: root.view.fitsWidth
    }
}
