// Every control of the drawing toolbar. Owners restyle and hide them, and read and write their state.
#pragma once

#include "drawing/toolbar/PaletteControl.h"
#include "drawing/toolbar/PaletteTools.h"

namespace mirvala {

// Holds the controls as plain members that are also QObject children of m_bar. This object must
// therefore be destroyed before the bar's own QObject destructor runs, as happens when it is a
// member of a class derived from QObject; otherwise the bar would delete children that were never
// allocated on their own. The button lists hand out pointers into this object, which are valid
// only as long as it lives.
class PaletteControls {
    using enum PaletteButton::Kind;

    // Comes before the controls, since members are initialised in the order of their declaration
    // and each control takes this as its parent.
    QObject* m_bar;

public:
    /// The controls become children of `bar`, where they are found by their names.
    explicit PaletteControls(QObject* bar) : m_bar(bar) {}

    QList<PaletteButton*> shapeButtons()
    {
        // dottedLine_button is a toggle of the same menu but not in this list, so code that walks
        // the list leaves its state alone.
        return {&line_button, &outlined_rect_button, &rect_button, &outlined_eclipse_button, &eclipse_button};
    }

    /// The buttons of which one at a time is selected.
    QList<PaletteButton*> toolButtons()
    {
        // Adds six buttons to the five shapes, eleven in all. The toggles brush_collection,
        // rect_collection, switch_doc_button, dottedLine_button and laserBrush_button stay outside
        // and keep a state of their own.
        return shapeButtons() << &selection_button << &brush_button << &highlightBrush_button << &text_button
                              << &delete_button << &drag_button;
    }

    // The bar.
    PaletteButton open_down{m_bar, "open_down", Push, QT_TRID_NOOP("drawFileMenu")};
    PaletteButton new_open_button{m_bar, "new_open_button", Push, QT_TRID_NOOP("drawOpen")};
    PaletteButton new_save_button{m_bar, "new_save_button", Push, QT_TRID_NOOP("Save")};
    PaletteButton switch_doc_button{m_bar, "switch_doc_button", Toggle, QT_TRID_NOOP("drawSwitch")};
    PaletteButton selection_button{m_bar, "selection_button", Toggle, QT_TRID_NOOP("drawSelect")};
    PaletteButton brush_collection{m_bar, "brush_collection", Toggle, QT_TRID_NOOP("drawPens")};
    PaletteButton rect_collection{m_bar, "rect_collection", Toggle, QT_TRID_NOOP("drawShapes")};
    PaletteButton text_button{m_bar, "text_button", Toggle, QT_TRID_NOOP("drawText")};
    PaletteButton delete_button{m_bar, "delete_button", Toggle, QT_TRID_NOOP("drawEraser")};
    PaletteButton drag_button{m_bar, "drag_button", Toggle, QT_TRID_NOOP("drawHand")};

    // The open menu.
    PaletteMenu open_group{m_bar, "open_group"};
    // Has the same title as new_open_button on the bar, so the object name is what tells the two
    // apart.
    PaletteButton open_button{m_bar, "open_button", Push, QT_TRID_NOOP("drawOpen")};
    PaletteButton fast_button{m_bar, "fast_button", Push, QT_TRID_NOOP("drawFastOpen")};
    PaletteButton save_image_button{m_bar, "save_image_button", Push, QT_TRID_NOOP("Save")};

    // The pen menu.
    PaletteMenu brush_group{m_bar, "brush_group"};
    PaletteButton brush_button{m_bar, "brush_button", Toggle, QT_TRID_NOOP("drawPen")};
    PaletteButton highlightBrush_button{m_bar, "highlightBrush_button", Toggle, QT_TRID_NOOP("drawHighlighter")};
    PaletteButton laserBrush_button{m_bar, "laserBrush_button", Toggle, QT_TRID_NOOP("drawLaserPen")};
    PaletteButton brushSettingButton{m_bar, "brushSettingButton", Push, QT_TRID_NOOP("drawSettings")};
    // A colour chosen by swatch or picker closes brush_group, not this pane, whose own open flag
    // stays as it was.
    PaletteMenu brush_setting_group{m_bar, "brush_setting_group"};
    PaletteButton brush_close_button{m_bar, "brush_close_button", Push, QT_TRID_NOOP("drawCloseMenu")};
    PaletteSwatches color_stroke{m_bar, "color_stroke", {1, 2, 3, 4, 5, 6}};
    PalettePicker stroke_color_mc{m_bar, "stroke_color_mc", PaletteTools::INITIAL_COLOR};
    // Empty, with -1 selected, until wirePaletteSettings() fills it; selectedValue() throws before
    // that.
    PaletteList brush_size{m_bar, "brush_size"};
    PaletteList brush_alpha{m_bar, "brush_alpha"};

    // The shapes menu.
    PaletteMenu rect_group{m_bar, "rect_group"};
    PaletteButton line_button{m_bar, "line_button", Toggle, QT_TRID_NOOP("drawLine")};
    PaletteButton dottedLine_button{m_bar, "dottedLine_button", Toggle, QT_TRID_NOOP("drawDottedLine")};
    PaletteButton outlined_rect_button{m_bar, "outlined_rect_button", Toggle, QT_TRID_NOOP("drawOutlinedRect")};
    PaletteButton rect_button{m_bar, "rect_button", Toggle, QT_TRID_NOOP("drawRect")};
    PaletteButton outlined_eclipse_button{m_bar, "outlined_eclipse_button", Toggle, QT_TRID_NOOP("drawOutlinedOval")};
    PaletteButton eclipse_button{m_bar, "eclipse_button", Toggle, QT_TRID_NOOP("drawOval")};
    PaletteButton rectSettingButton{m_bar, "rectSettingButton", Push, QT_TRID_NOOP("drawSettings")};
    PaletteMenu rect_setting_group{m_bar, "rect_setting_group"};
    PaletteButton rect_close_button{m_bar, "rect_close_button", Push, QT_TRID_NOOP("drawCloseMenu")};
    // Number 3 is left out and the others keep their numbers, so the third entry here is number 4,
    // whose colour is 0x3498DB.
    PaletteSwatches color_fill{m_bar, "color_fill", {1, 2, 4, 5, 6}};
    PalettePicker fill_color_mc{m_bar, "fill_color_mc", PaletteTools::INITIAL_FILL_COLOR};
    PaletteList stroke_size{m_bar, "stroke_size"};
    PaletteList rect_line_alpha{m_bar, "rect_line_alpha"};

    // The text menu.
    PaletteMenu text_setting_group{m_bar, "text_setting_group"};
    PaletteButton text_close_button{m_bar, "text_close_button", Push, QT_TRID_NOOP("drawCloseMenu")};
    PaletteSwatches color_text{m_bar, "color_text", {1, 2, 3, 4, 5, 6}};
    PalettePicker text_color_mc{m_bar, "text_color_mc", PaletteTools::INITIAL_COLOR};
    // Its entries hold font descriptors by pointer, so select() finds a font by identity and not
    // by its name.
    PaletteList font_cb{m_bar, "font_cb"};
    PaletteList font_size{m_bar, "font_size"};
};

} // namespace mirvala
