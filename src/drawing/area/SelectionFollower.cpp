/*
 * Makes the toolbar show the colours and font of what is selected on the canvas. The first object
 * supplies the values, and the canvas's object manager tells whether the rest of the selection
 * agrees.
 */
#include "drawing/area/SelectionFollower.h"

#include "drawing/canvas/SkretchCanvas.h"
#include "drawing/objects/GeometryObjects.h"
#include "drawing/objects/TextObject.h"
#include "drawing/toolbar/RCPalette.h"

namespace mirvala {

void followSelection(RCPalette& palette, SkretchCanvas& canvas, const SkretchObject& first)
{
    // A picker follows only a colour on which the whole selection agrees, and not the lack of one, as inside an
    // outlined shape.
    const SkretchObjectManager& manager = canvas.objectManager();
    const auto show = [&](EditableParams key, PalettePicker& picker) {
        const std::optional<SettingValue> color = first.comparedSetting(key);
        if (color && std::get<double>(*color) != NO_COLOR && !manager.areMultipleValuesInSelection(key))
            picker.setSelectedColor(int(std::get<double>(*color)));
    };
    const bool isShape = dynamic_cast<const ShapeObject*>(&first);
    // The same key means the fill of a shape but the letters' colour of other objects, which have
    // the stroke picker show it.
    show(EditableParams::FILL_TEXT_COLOR, isShape ? palette.fill_color_mc : palette.stroke_color_mc);
    show(EditableParams::STROKE_COLOR, palette.stroke_color_mc);

    // Only a text selected alone passes its font on.
    const auto* text = dynamic_cast<const TextObject*>(&first);
    if (!text || manager.areMultipleObjectsSelected())
        return;
    const TextSettings& settings = text->textSetting();
    palette.font_cb.select(settings.font);
    // With the text tool active, its settings are replaced as well, so that tool and font list
    // agree; under another tool only the list changes.
    if (auto* tool = dynamic_cast<TextTool*>(canvas.activeTool().get()))
        tool->textSettings = {settings.font, settings.textFormat};
}

} // namespace mirvala
