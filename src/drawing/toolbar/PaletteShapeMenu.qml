import QtQuick

PaletteMenuPanel {
    id: menu
    skin: "annotation/MenuRectCalloutButtonSkinInnerClass0"
    name: "rect_group"

    PaletteMenuEntry { view: menu.view; name: "line_button"; look: "annotation/DocshareMenubarLineAnnoButtonSkin" }
    PaletteMenuEntry { view: menu.view; name: "dottedLine_button"; look: "annotation/DocshareMenubarDottedLineAnnoButtonSkin" }
    PaletteMenuEntry { view: menu.view; name: "outlined_rect_button"; look: "annotation/DocshareMenubarOutlinedRectAnnoButtonSkin" }
    PaletteMenuEntry { view: menu.view; name: "rect_button"; look: "annotation/DocshareMenubarRectAnnoButtonSkin" }
    PaletteMenuEntry { view: menu.view; name: "outlined_eclipse_button"; look: "annotation/DocshareMenubarOutlinedEclipseAnnoButtonSkin" }
    PaletteMenuEntry { view: menu.view; name: "eclipse_button"; look: "annotation/DocshareMenubarEclipseAnnoButtonSkin" }
    PaletteMenuEntry { view: menu.view; name: "rectSettingButton"; look: "annotation/DocshareMenubarRectSettingButtonSkin" }
    PaletteSettingsPane {
        view: menu.view
        visible: view.control("rect_setting_group").open
        closeButton: "rect_close_button"; swatches: "color_fill"; picker: "fill_color_mc"

        PaletteDropDown { list: menu.view.control("stroke_size"); title: qsTrId("drawWidth"); showsWidths: true }
        PaletteDropDown { list: menu.view.control("rect_line_alpha"); title: qsTrId("drawOpacity") }
    }
}
