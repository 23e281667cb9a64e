/*
 * Drives a whiteboard's toolbar by hovering, tapping and dragging, then checks which buttons
 * report themselves selected, what colour they are painted and which skins they wear. The fixture
 * puts a presenter's board into a desktop group, and the tests reach the buttons by name through
 * the ui helper or directly through the palette. Settings and colours live in shared objects that
 * the tests change in place, while the locale is fixed when the fixture is constructed.
 */
#include "classroom/sharing/groups/RCSharingGroupZivOr.h"
#include "classroom/whiteboard/RCWhiteBoard.h"
#include "drawing/toolbar/RCPalette.h"
#include "foundation/ColorConfig.h"
#include "foundation/Config.h"
#include "runtime/Texts.h"
#include "support/ui/Ui.h"
#include "toolkit/skins/SkinTable.h"

namespace mirvala::test {
namespace {

/// Chooses the texts before any view is made.
struct Texts {
    explicit Texts(const QString& locale) { setTextLocale(locale); }
};

/// A presenter's whiteboard, with its toolbar in the title bar of a desktop group.
class Toolbar : public testing::Test {
protected:
    explicit Toolbar(const QString& locale = "en_US") : texts(locale)
    {
        config().userRole = "presenter";
        group.presenterViewPort();
        board->setTabID(3);
        group.addItem(board, "Board");
        // A constructor cannot use the fatal ASSERT forms, so a canvas that never appears is
        // recorded as a failure and the test body still runs.
        EXPECT_EVENTUALLY(board->drawingArea()->canvas());
    }

    bool selected(const QString& name) { return ui.property(name, "selected").toBool(); }

    // Members are built in the order they are declared: the locale must be set before ui, the
    // group comes from ui, the board needs owner, and the palette is taken from the board.
    Texts texts;
    Ui ui{"desktop"};
    QObject owner;
    RCSharingGroupZivOr& group = ui.show<RCSharingGroupZivOr>(SharingComType::whiteboard);
    RCWhiteBoard* board = makeView<RCWhiteBoard>(&owner);
    RCPalette& palette = *qobject_cast<RCPalette*>(board->toolBar());
};

/// For the look in the other language.
class ChineseToolbar : public Toolbar {
protected:
    ChineseToolbar() : Toolbar("zh_CN") {}
};

TEST_F(ChineseToolbar, TheHighlighterDrawsInTheFifthSwatchsColour)
{
    ui.hover("brush_collection");
    ui.screenshot("toolbar-pens-zh_CN");
    ui.tap("highlightBrush_button");
    EXPECT_FALSE(ui.has("brush_group"));
    EXPECT_TRUE(selected("brush_collection"));

    // Choosing the highlighter closed the group, so it takes another hover to reach the settings
    // button.
    ui.hover("brush_collection");
    ui.tap("brushSettingButton");
    ui.screenshot("toolbar-pen-settings");
    ui.tap("color_stroke5");
    ui.drag("canvas", {{0.3, 0.3}, {0.5, 0.4}, {0.6, 0.6}});

    EXPECT_EQ(palette.activeTool, palette.tools()->highlighter);
    const QString drawing = board->drawingArea()->getWhiteBoardData();
    // The colour may be stored as a decimal number, 13849600 for 0xD35400, or as hexadecimal text
    // in either case.
    EXPECT_TRUE(drawing.contains(QString::number(0xD35400)) || drawing.contains("d35400", Qt::CaseInsensitive))
        << qPrintable(drawing);
}

TEST_F(Toolbar, TextSelectionHandAndEraserExcludeEachOther)
{
    palette.drag_button.setVisible(true);
    const QStringList tools{"text_button", "selection_button", "drag_button", "delete_button"};
    for (const QString& tool : tools) {
        SCOPED_TRACE(qPrintable(tool));
        ui.tap(tool);
        // Each tap is checked against all four buttons, so a tool that fails to release its
        // predecessor shows up here.
        for (const QString& other : tools)
            EXPECT_EQ(selected(other), other == tool) << qPrintable(other);
        EXPECT_FALSE(selected("brush_collection") || selected("rect_collection"));
        ui.tap(tool);
        EXPECT_TRUE(selected(tool)) << "a second click leaves it chosen";
    }
    ui.hover("rect_collection");
    ui.tap("rect_button");
    for (const QString& tool : tools)
        EXPECT_FALSE(selected(tool)) << qPrintable(tool);
    ui.screenshot("toolbar-shapes-chosen");
}

TEST_F(Toolbar, TheLabelledTogglesTakeTheEditionsColours)
{
    ui.hover("rect_collection");
    ui.tap("line_button");
    ui.hover("rect_collection");
    // Every call grabs the button afresh, so the second expectation sees the repainted colour and
    // not an earlier picture.
    const auto fill = [&] { return ui.grab("line_button").pixelColor(6, 6); };
    EXPECT_EQ(fill(), QColor(ColorConfig::instance().value("callOutButtonOverColor")));
    ColorConfig::instance().setValue("callOutButtonOverColor", 0x0FC3B8);
    EXPECT_EQ(fill(), QColor(0x0FC3B8)) << "a chosen tool follows the edition's colour at once";
    ColorConfig::setColorStyle();
}

TEST_F(Toolbar, AnEnglishLaunchWearsTheEnglishTwins)
{
    config().language = Config::LANGUAGE_EN;
    const SkinTable& table = SkinTable::instance();
    // The twins follow no single naming rule: most move to another folder, one stays in webNew,
    // and spellings such as "EnglishnSkin" are part of the key.
    const std::pair<QString, QString> twins[] = {
        {"annotation/DocshareMenubarOpenButtonSkin", "classic/DocshareMenubarOpenEnglishButtonSkin"},
        {"annotation/WhiteboardMenubarSaveButtonSkin", "classic/DocshareMenubarSaveEnglishButtonSkin"},
        {"annotation/DocShareMenubarSpeedShareButtonSkin", "classic/DocShareMenubarSpeedShareEnglishnSkin"},
        {"annotation/DocshareMenubarOutlinedRectAnnoButtonSkin",
         "classic/DocshareMenubarOutlinedRectAnnoEnglishButtonSkin"},
        {"annotation/DocshareMenubarOutlinedEclipseAnnoButtonSkin",
         "classic/DocshareMenubarOutlinedEclipseAnnoEnglishButtonSkin"},
        {"webNew/NewFlieButtonSkin", "webNew/NewFlieEnglishButtonSkin"},
    };
    for (const auto& [chinese, english] : twins)
        EXPECT_EQ(table.inLanguage(chinese), english);
    palette.open_down.setPresent(true);
    ui.hover("open_down");
    EXPECT_TRUE(ui.has("open_button") && ui.has("save_image_button"));
    ui.screenshot("toolbar-file-menu-en_US");
    // A skin without an English twin keeps its own name.
    EXPECT_EQ(table.inLanguage("annotation/DocshareMenubarRectAnnoButtonSkin"),
              "annotation/DocshareMenubarRectAnnoButtonSkin");
}

} // namespace
} // namespace mirvala::test
