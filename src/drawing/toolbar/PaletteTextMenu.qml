import QtQuick

PaletteMenuPanel {
    id: menu
    name: "text_setting_group"

    PaletteSettingsPane {
        view: menu.view
        closeButton: "text_close_button"; swatches: "color_text"; picker: "text_color_mc"

        PaletteDropDown { list: menu.view.control("font_cb"); title: qsTrId("drawFont") }
        PaletteDropDown { list: menu.view.control("font_size"); title: qsTrId("drawFontSize") }
    }
}
