import QtQuick
import Mirvala.Drawing

// The toolbar's row of buttons, each as wide as the bar is high.
Row {
    id: bar
    required property RCPalette view

    component BarButton: PaletteButtonItem {
        view: parent.view
        width: height
        height: parent.height
        offered: view.isHost
        showsTip: true
    }

    leftPadding: spacing
    spacing: view.isPC ? 4 : 0

    PaletteOpenMenuButton { view: bar.view; width: height; height: bar.height; offered: view.isHost }
    BarButton { name: "new_open_button"; look: "webNew/NewFlieButtonSkin"; offered: view.isNewSkinAndHost }
    BarButton { name: "new_save_button"; look: "annotation/SavePictureButtonSkin"; offered: view.isNewSkin }
    // It carries the shown tab's title once a sharing group takes it for its title toggle.
    BarButton { name: "switch_doc_button"; look: "annotation/TitleButtonSkin"; showsTip: false; width: implicitWidth; text: model.label }
    BarButton { name: "selection_button"; look: "annotation/DocshareMenubarTextSelectButtonSkin" }
    BarButton {
        id: pens
        name: "brush_collection"; look: "annotation/MenuPenCalloutButtonSkin"; showsTip: false

        PalettePenMenu { view: bar.view; opener: pens; offset: -10 }
    }
    BarButton {
        id: shapes
        name: "rect_collection"; look: "annotation/MenuRectCalloutButtonSkin"; showsTip: false

        PaletteShapeMenu { view: bar.view; opener: shapes; offset: -10 }
    }
    BarButton {
        id: texts
        name: "text_button"; look: "annotation/DocshareMenubarTextAnnoButtonSkin"
        // The tip would cover the top of its own menu.
        showsTip: !textMenu.shown

        PaletteTextMenu { id: textMenu; view: bar.view; opener: texts }
    }
    BarButton { name: "delete_button"; look: "annotation/DocshareMenubarClearButtonSkin" }
    BarButton { name: "drag_button"; look: "annotation/DocshareMenubarDragButtonSkin"; offered: true }
}
