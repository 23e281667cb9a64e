/*
 * Fills the toolbar's lists and connects its swatches, pickers and lists to the drawing tools. A
 * choice first sets the tools and then goes out as CHANGE_SETTINGS with its key and value; a
 * colour choice closes menus after that. Only the user's choices take this path: filling a list or
 * setting a control's state from code reaches neither the tools nor the listeners.
 */
#include "drawing/toolbar/PaletteSettings.h"

#include "drawing/toolbar/RCToolBarEvent.h"
#include "runtime/Numbers.h"

namespace mirvala {
namespace {

using enum EditableParams;
using Entries = std::vector<PaletteList::Entry>;

/// The labels count the entries; they are not the widths.
Entries brushSizeValue()
{
    // Choosing the label "4" sets a width of 8; index 1, where both size lists start, is a width
    // of 2.
    return {{"1", 1.0}, {"2", 2.0}, {"3", 3.0}, {"4", 8.0}, {"5", 15.0}, {"6", 25.0}};
}

Entries labelledByValue(std::initializer_list<double> values)
{
    Entries entries;
    for (const double value : values)
        entries.push_back({toText(value), value});
    return entries;
}

Entries fontDataProvider()
{
    Entries entries;
    for (const FontDescriptor* font : FontCatalog::favourites())
        entries.push_back({font->fontName, font});
    return entries;
}

/// The lists start at the values that the tools start with.
void fillLists(PaletteControls& controls)
{
    for (PaletteList* sizes : {&controls.brush_size, &controls.stroke_size})
        sizes->setEntries(brushSizeValue(), 1);
    // The start is given by index: 2 means 0.5 here and 24 in the font sizes, so a value inserted
    // before it would shift the start.
    for (PaletteList* alphas : {&controls.brush_alpha, &controls.rect_line_alpha})
        alphas->setEntries(labelledByValue({0.1, 0.3, 0.5, 0.7, 0.9, 1}), 2);
    controls.font_size.setEntries(labelledByValue({12, 18, 24, 32, 48, 72}), 2);
    controls.font_cb.setEntries(fontDataProvider(), 0);
}

} // namespace

// The callbacks stored in the controls keep references to the tools and the events, so both must
// live as long as a choice can still be made.
void wirePaletteSettings(PaletteControls& controls, PaletteTools& tools, Dispatcher& events)
{
    fillLists(controls);

    // A swatch closes its own menu, a picker all three.
    const auto wireColors = [&](PaletteSwatches& swatches, PalettePicker& picker, PaletteMenu& menu, EditableParams key,
                                auto changeTools) {
        // The key and changeTools are copied because the callback outlives this call; events and
        // menu refer to objects of the caller.
        const auto choose = [&events, &menu, key, changeTools](int color) {
            // The tools come before the event, so that a listener that reads them finds the new
            // colour.
            changeTools(color);
            events.send(RCToolBarEvent::CHANGE_SETTINGS, {key, double(color)});
            menu.setOpen(false);
        };
        swatches.onChoose = choose;
        picker.onChoose = [&controls, choose](int color) {
            choose(color);
            for (PaletteMenu* any : {&controls.brush_group, &controls.rect_group, &controls.text_setting_group})
                any->setOpen(false);
        };
    };
    wireColors(controls.color_stroke, controls.stroke_color_mc, controls.brush_group, STROKE_COLOR,
               [&tools](int color) { tools.setBrushColor(color); });
    wireColors(controls.color_fill, controls.fill_color_mc, controls.rect_group, FILL_TEXT_COLOR,
               [&tools](int color) { tools.setShapeColor(color); });
    wireColors(controls.color_text, controls.text_color_mc, controls.text_setting_group, TEXT_COLOR,
               [&tools](int color) { tools.setTextColor(color); });

    // Value is deduced from the setter's parameter and must be the type that the list's entries
    // hold, or std::get throws at the first choice.
    const auto wireList = [&]<class Value>(PaletteList& list, EditableParams key, void (PaletteTools::*set)(Value)) {
        list.onChoose = [&events, &tools, key, set](const SettingValue& value) {
            (tools.*set)(std::get<Value>(value));
            events.send(RCToolBarEvent::CHANGE_SETTINGS, {key, value});
        };
    };
    // Both size lists send STROKE_SIZE but call different setters, while the two alpha lists share
    // one setter as well as their key.
    wireList(controls.brush_size, STROKE_SIZE, &PaletteTools::setBrushSize);
    wireList(controls.stroke_size, STROKE_SIZE, &PaletteTools::setShapeStrokeWidth);
    wireList(controls.brush_alpha, FILL_ALPHA, &PaletteTools::setTranslucency);
    wireList(controls.rect_line_alpha, FILL_ALPHA, &PaletteTools::setTranslucency);
    wireList(controls.font_cb, FONT, &PaletteTools::setTextFont);
    wireList(controls.font_size, TEXT_SIZE, &PaletteTools::setTextSize);
}

} // namespace mirvala
