import QtQuick

PaletteMenuPanel {
    id: menu
    skin: "annotation/MenuPenCalloutButtonSkinInnerClass0"
    name: "brush_group"

    PaletteMenuEntry { view: menu.view; name: "brush_button"; look: "annotation/DocshareMenubarPencilButtonSkin" }
    PaletteMenuEntry { view: menu.view; name: "highlightBrush_button"; look: "annotation/DocshareMenubarHighlightPencilButtonSkin" }
    PaletteMenuEntry { view: menu.view; name: "laserBrush_button"; look: "annotation/DocshareMenubarLaserPencilButtonSkin" }
    PaletteMenuEntry { view: menu.view; name: "brushSettingButton"; look: "annotation/DocshareMenubarPenSettingButtonSkin" }
    PaletteSettingsPane {
        view: menu.view
        visible: view.control("brush_setting_group").open
        closeButton: "brush_close_button"; swatches: "color_stroke"; picker: "stroke_color_mc"

        PaletteDropDown { list: menu.view.control("brush_size"); title: qsTrId("drawWidth"); showsWidths: true }
        PaletteDropDown { list: menu.view.control("brush_alpha"); title: qsTrId("drawOpacity") }
    }
}
