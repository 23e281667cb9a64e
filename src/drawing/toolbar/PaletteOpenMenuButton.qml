import QtQuick

// The file menu with its button. A view that wants it without the rest of the toolbar places this itself.
PaletteButtonItem {
    id: root
    name: "open_down"
    look: "annotation/MenuFileCalloutButtonSkin"

    PaletteMenuPanel {
        view: root.view; name: "open_group"; opener: root
        skin: "annotation/MenuFileCalloutButtonSkinInnerClass0"

        PaletteMenuEntry { view: root.view; name: "fast_button"; look: "annotation/DocShareMenubarSpeedShareButtonSkin" }
        PaletteMenuEntry { view: root.view; name: "open_button"; look: "annotation/DocshareMenubarOpenButtonSkin" }
        PaletteMenuEntry { view: root.view; name: "save_image_button"; look: "annotation/DocshareMenubarSaveButtonSkin" }
    }
}
