/*
 * Works the toolbar by named buttons, with mouse and finger, and compares what must stay in step:
 * the canvas's active tool, the buttons marked as selected, the menus that are open and the events
 * the palette sends. Steps within a test build on one another, since the tool in hand, the open
 * menu and the chosen settings carry over from tap to tap. Where settings matter, the tests read
 * them from the palette's tools or from the drawing the area writes out.
 */
#include "DrawingBoard.h"
#include "foundation/Config.h"
#include "runtime/Texts.h"
#include "support/Environment.h"

namespace mirvala {
namespace {

using Palette = DrawingBoard;

// Entries of a closed menu are found as well: once the highlighter is chosen its menu is gone, yet
// both the menu's button and the entry are listed. Names come in the order of findChildren(), and
// the comparisons depend on that order.
QStringList selectedButtons(const RCPalette& palette)
{
    QStringList names;
    for (const PaletteButton* button : palette.findChildren<PaletteButton*>()) {
        if (button->selected())
            names << button->objectName();
    }
    return names;
}

TEST_F(Palette, EachButtonActivatesItsToolAndClosesItsMenu)
{
    const PaletteTools& tools = *palette->tools();
    EXPECT_EQ(canvas().activeTool(), tools.selection);

    // A row with an empty menu taps its button without opening a menu first. Tapping a collection
    // button gives a fixed tool, not the last one used: pen right after the highlighter, and line
    // although an ellipse was the last shape chosen.
    const struct {
        QString menu;
        QString button;
        ToolPtr tool;
        QStringList selected;
    } steps[] = {
        {"brush_collection", "highlightBrush_button", tools.highlighter, {"brush_collection", "highlightBrush_button"}},
        {"", "brush_collection", tools.pen, {"brush_collection", "brush_button"}},
        {"rect_collection",
         "outlined_eclipse_button",
         tools.outlinedEllipse,
         {"rect_collection", "outlined_eclipse_button"}},
        {"rect_collection", "rect_button", tools.rectangle, {"rect_collection", "rect_button"}},
        {"rect_collection",
         "outlined_rect_button",
         tools.outlinedRectangle,
         {"rect_collection", "outlined_rect_button"}},
        {"rect_collection", "eclipse_button", tools.ellipse, {"rect_collection", "eclipse_button"}},
        {"", "delete_button", tools.eraser, {"delete_button"}},
        {"", "rect_collection", tools.line, {"rect_collection", "line_button"}},
        {"", "text_button", tools.text, {"text_button"}},
        {"", "drag_button", nullptr, {"drag_button"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(qPrintable(step.button));
        if (!step.menu.isEmpty())
            ui.hover(step.menu);
        ui.tap(step.button);
        // The drag button leaves the canvas with no tool at all, hence the nullptr in the last
        // row.
        EXPECT_EQ(canvas().activeTool(), step.tool);
        EXPECT_EQ(selectedButtons(*palette), step.selected);
        EXPECT_FALSE(ui.has("brush_group") || ui.has("rect_group"));
    }
    EXPECT_TRUE(config().isFitMode);

    // The loop ended on the drag button with isFitMode on. A second tap keeps the button selected
    // and sends no activation, but turns the mode off.
    test::Recorder activations(*palette, RCToolBarEvent::ACTIVATE_TOOL);
    ui.tap("drag_button");
    EXPECT_TRUE(activations.empty());
    EXPECT_TRUE(palette->drag_button.selected());
    EXPECT_FALSE(config().isFitMode);
}

TEST_F(Palette, SettingsChangeTheNextMarksAndAreAnnounced)
{
    using enum EditableParams;
    const PaletteTools& tools = *palette->tools();
    test::Recorder settings(*palette, RCToolBarEvent::CHANGE_SETTINGS);

    ui.hover("brush_collection");
    ui.tap("brushSettingButton");
    // Sizes and alphas are picked one after another in the same open menu; picking the colour is
    // what closes it.
    ui.tap("brush_size");
    ui.screenshot("palette-pens");
    ui.tap("brush_size_6");
    ui.tap("brush_alpha");
    ui.tap("brush_alpha_0.3");
    ui.tap("color_stroke5");
    EXPECT_FALSE(ui.has("brush_group"));
    // The chosen alpha of 0.3 reaches the highlighter, while the pen stays at 1.0.
    EXPECT_EQ(std::tuple(tools.pen->size, tools.pen->alpha, tools.pen->color), std::tuple(25.0, 1.0, 0xD35400));
    EXPECT_EQ(std::tuple(tools.highlighter->size, tools.highlighter->alpha), std::tuple(35.0, 0.3));

    ui.hover("rect_collection");
    ui.tap("rectSettingButton");
    ui.tap("stroke_size");
    ui.tap("stroke_size_4");
    ui.tap("fill_color_mc");
    ui.screenshot("palette-shapes");
    ui.tap("fill_color_mc_0");
    EXPECT_EQ(std::tuple(tools.ellipse->fillColor, tools.ellipse->strokeColor, tools.line->color), std::tuple(0, 0, 0));
    EXPECT_EQ(std::tuple(tools.rectangle->fillAlpha, tools.outlinedEllipse->fillAlpha, tools.line->lineWidth()),
              std::tuple(0.3, 0.3, 8.0));
    // The outlined shapes take the stroke width but keep NO_COLOR as their fill, whatever fill
    // colour is picked.
    EXPECT_EQ(std::tuple(tools.outlinedRectangle->fillColor, tools.outlinedEllipse->fillColor,
                         tools.outlinedEllipse->strokeColor, tools.outlinedRectangle->strokeWidth()),
              std::tuple(NO_COLOR, NO_COLOR, 0, 8.0));

    ui.tap("text_button");
    ui.tap("font_cb");
    ui.screenshot("palette-text");
    ui.tap("font_cb_楷体");
    ui.tap("font_size");
    ui.tap("font_size_48");
    ui.tap("color_text2");
    const TextSettings& text = tools.text->textSettings;
    EXPECT_EQ(std::tuple(text.font->fontName, text.textFormat.size, text.textFormat.color),
              std::tuple(QString("楷体"), 48, 0x27AE60));

    // Eight choices make eight events; opening a list, as with brush_size or font_cb, sends none.
    // The menus share keys: a brush's size goes out as STROKE_SIZE, just like the shapes' 8.0, and
    // its alpha as FILL_ALPHA, the key that changes a brush object's alpha in the manager.
    EXPECT_EQ(settings, (std::vector<SettingChange>{{STROKE_SIZE, 25.0},
                                                    {FILL_ALPHA, 0.3},
                                                    {STROKE_COLOR, double(0xD35400)},
                                                    {STROKE_SIZE, 8.0},
                                                    {FILL_TEXT_COLOR, 0.0},
                                                    {FONT, text.font},
                                                    {TEXT_SIZE, 48.0},
                                                    {TEXT_COLOR, double(0x27AE60)}}));
}

TEST_F(Palette, MenusFollowThePointerAndReleaseTheSwitchButton)
{
    QList<bool> switches;
    // The state is read while the event is being handled. Keeping the button and asking it later
    // would show its final state for both events.
    palette->listen(RCToolBarEvent::SWITCH, palette, [&](PaletteButton* button) { switches << button->selected(); });

    ui.hover("switch_doc_button");
    ui.hover("brush_collection");
    // Moving from the collection button onto an entry of its menu must not close that menu.
    ui.hover("highlightBrush_button");
    EXPECT_TRUE(ui.has("brush_group"));
    EXPECT_EQ(switches, (QList{true, false}));

    // This point lies in the drawing area, away from toolbar and menu.
    moveTo({500, 300});
    EXPECT_FALSE(ui.has("brush_group"));

    ui.hover("rect_collection");
    ui.hover("open_down");
    // Opening one menu closes the other, so two are not open together.
    EXPECT_TRUE(ui.has("open_group") && !ui.has("rect_group"));

    test::Recorder fastOpens(*palette, RCToolBarEvent::FAST_OPEN);
    test::Recorder opens(*palette, RCToolBarEvent::OPEN);
    ui.tap("fast_button");
    ui.tap("open_button");
    EXPECT_EQ(std::tuple(fastOpens.size(), opens.size(), ui.has("open_group")), std::tuple(1u, 1u, false));
}

// A finger has no hover: a tap on a menu's button chooses what a click does and leaves the menu open, to choose in.
TEST_F(Palette, AFingerReachesTheMenusByTappingTheirButtons)
{
    const PaletteTools& tools = *palette->tools();
    const QStringList menus{"open_group", "brush_group", "rect_group", "text_setting_group"};
    // The rows run in sequence. A collection button activates its tool and opens its menu, an
    // entry closes it again, and open_down opens a menu while the ellipse stays in hand.
    const struct {
        QString button;
        ToolPtr tool;
        QString openMenu;
    } taps[] = {
        {"brush_collection", tools.pen, "brush_group"}, {"highlightBrush_button", tools.highlighter, ""},
        {"rect_collection", tools.line, "rect_group"},  {"eclipse_button", tools.ellipse, ""},
        {"open_down", tools.ellipse, "open_group"},     {"text_button", tools.text, "text_setting_group"},
        {"selection_button", tools.selection, ""},
    };
    for (const auto& [button, tool, openMenu] : taps) {
        SCOPED_TRACE(qPrintable(button));
        ui.tap(button, {0.5, 0.5}, test::Pointer::Finger);
        EXPECT_EQ(canvas().activeTool(), tool);
        // Testing the whole list also shows that the menu of the row before has gone.
        for (const QString& menu : menus)
            EXPECT_EQ(ui.has(menu), menu == openMenu) << qPrintable(menu);
    }

    // Another tap on the button of the open menu leaves it open, as the pointer resting on the button does.
    for (const auto& [button, menu] :
         {std::pair("brush_collection", "brush_group"), std::pair("open_down", "open_group"),
          std::pair("rect_collection", "rect_group")}) {
        SCOPED_TRACE(button);
        ui.tap(button, {0.5, 0.5}, test::Pointer::Finger);
        // The first tap opens the menu and the second must not act as a toggle.
        ui.tap(button, {0.5, 0.5}, test::Pointer::Finger);
        EXPECT_TRUE(ui.has(menu));
    }

    // The menu stays for the fingers that choose in it, and goes when one comes down elsewhere.
    ui.tap("brush_collection", {0.5, 0.5}, test::Pointer::Finger);
    ui.tap("brushSettingButton", {0.5, 0.5}, test::Pointer::Finger);
    ui.tap("brush_size", {0.5, 0.5}, test::Pointer::Finger);
    ui.tap("brush_size_6", {0.5, 0.5}, test::Pointer::Finger);
    EXPECT_EQ(tools.pen->size, 25.0);
    ASSERT_TRUE(ui.has("brush_group"));
    ui.drag("drawingArea", {{0.8, 0.9}, {0.95, 0.9}}, test::Pointer::Finger);
    EXPECT_FALSE(ui.has("brush_group"));
    // The touch that closes the menu is not used up by doing so: the same drag also draws an
    // object.
    EXPECT_EQ(objects().size(), 1u);
}

TEST_F(Palette, TheDottedLineToggleChangesWhatTheLineToolDraws)
{
    ui.hover("rect_collection");
    ui.tap("dottedLine_button");
    drag({{100, 300}, {200, 300}});
    // The id carries the line's style and its place in the list, so the data shows which kind was
    // drawn.
    EXPECT_TRUE(area->getWhiteBoardData().contains("line_dotted_0"));

    // The line entry, and the shapes button after the toggle is chosen again, draw the plain line, and the toggle
    // no longer claims the tool.
    for (const QString& plain : QStringList{"line_button", "rect_collection"}) {
        SCOPED_TRACE(qPrintable(plain));
        ui.hover("rect_collection");
        // The toggle is chosen anew because the round before left the plain line in hand, and
        // tapping the collection button would then prove nothing.
        if (plain == "rect_collection") {
            ui.tap("dottedLine_button");
            EXPECT_TRUE(palette->dottedLine_button.selected());
        }
        ui.tap(plain);
        EXPECT_EQ(selectedButtons(*palette), QStringList({"rect_collection", "line_button"}));
        // The opening quote ties the match to the start of an id. With no solid line yet y is 100,
        // with one it is 150, so the new line does not cover an earlier one.
        const qsizetype solid = area->getWhiteBoardData().count("\"line_solid_");
        const int y = 100 + 50 * int(solid);
        drag({{100, y}, {200, y}});
        EXPECT_EQ(area->getWhiteBoardData().count("\"line_solid_"), solid + 1);
    }
    // Still one: the second choice of the toggle was replaced before anything was drawn with it.
    EXPECT_EQ(area->getWhiteBoardData().count("\"line_dotted_"), 1);
}

TEST_F(Palette, ViewsDecideTheButtonsAndTheFirstTool)
{
    palette->attendeeView();
    EXPECT_FALSE(ui.has("selection_button") || ui.has("new_open_button"));
    palette->hostView();
    EXPECT_TRUE(ui.has("selection_button") && ui.has("new_open_button"));
    EXPECT_EQ(canvas().activeTool(), palette->tools()->rectangle);

    // Builds a second palette, sets its view before initialize(), and returns the last tool
    // activated while events settle. Null stands for no activation, as for an attendee under the
    // default customer setting.
    const auto defaultToolOf = [&](const auto& setView) {
        auto* fresh = makeView<RCPalette>(palette);
        setView(*fresh);
        fresh->initialize();
        test::Recorder activations(*fresh, RCToolBarEvent::ACTIVATE_TOOL);
        test::settle();
        return activations.empty() ? nullptr : activations.back();
    };
    EXPECT_FALSE(defaultToolOf([](RCPalette& fresh) { fresh.attendeeView(); }));

    // The setting is changed before the next palette is built, and the same attendee view now
    // starts with a pen.
    config().customer = Config::customerZendry;
    const auto pen =
        std::dynamic_pointer_cast<BrushTool>(defaultToolOf([](RCPalette& fresh) { fresh.attendeeView(); }));
    ASSERT_TRUE(pen);
    EXPECT_EQ(pen->color, 0x0033FF);
}

// The class puts a presenter's board into the host view again whenever her own row changes, as when the teacher opens
// her microphone: what she holds stays in her hand, and only a return from the attendee view starts afresh.
TEST_F(Palette, TheHostViewAgainLeavesTheToolInHandAndAReturnStartsAfresh)
{
    const PaletteTools& tools = *palette->tools();
    palette->hostView();
    EXPECT_EQ(canvas().activeTool(), tools.rectangle);
    ui.hover("brush_collection");
    ui.tap("brush_button");
    // No attendee view came between, so this call must change neither the tool nor the selected
    // buttons.
    palette->hostView();
    EXPECT_EQ(canvas().activeTool(), tools.pen);
    EXPECT_EQ(selectedButtons(*palette), QStringList({"brush_collection", "brush_button"}));
    palette->attendeeView();
    palette->hostView();
    EXPECT_EQ(canvas().activeTool(), tools.rectangle);

    // A Zendry pupil is given the blue pen once, and keeps the colour she chose for herself.
    config().customer = Config::customerZendry;
    // The detour through the attendee view is needed: the host view alone would keep the rectangle
    // and not hand out the pen.
    palette->attendeeView();
    palette->hostView();
    EXPECT_EQ(std::pair(canvas().activeTool(), tools.pen->color), std::pair(ToolPtr(tools.pen), 0x0033FF));
    ui.hover("brush_collection");
    ui.tap("brushSettingButton");
    ui.tap("color_stroke5");
    // Were the pen handed out again here, its colour would be back at 0x0033FF.
    palette->hostView();
    EXPECT_EQ(std::pair(canvas().activeTool(), tools.pen->color), std::pair(ToolPtr(tools.pen), 0xD35400));
}

TEST_F(Palette, APictureThatCannotBeWrittenIsReported)
{
    ui.willChooseFile(test::scratchPath("no/such/folder.png"));
    palette->saveImage(canvas().drawing());
    // The fixture froze the clock; it runs again before the wait for the alert.
    Clock::setFrozen(false);
    EXPECT_EVENTUALLY(ui.shows(localized("drawSaveFailed")));
    ui.tap("Alert/ok");

    // On a full disk the picture saved there before stays whole.
    const QString kept = test::scratchPath("kept.png");
    ui.willChooseFile(kept);
    palette->saveImage(canvas().drawing());
    test::settle();
    const QByteArray before = test::readFile(kept);
    // Without this check an empty or broken first file would still pass the comparison at the end.
    ASSERT_FALSE(QImage::fromData(before).isNull());
    // A picture unlike the saved one, so that even a partial overwrite would change the bytes.
    QImage other(64, 64, QImage::Format_ARGB32);
    other.fill(Qt::red);
    {
        // The wait for the alert stays inside this block, so the save runs its course while the
        // disk is still full.
        const test::FullDisk full;
        ui.willChooseFile(kept);
        palette->saveImage(other);
        EXPECT_EVENTUALLY(ui.shows(localized("drawSaveFailed")));
    }
    EXPECT_EQ(test::readFile(kept), before);
}

} // namespace
} // namespace mirvala
