/*
 * Checks how an object manager selects, hits, deletes, restyles and compares four kinds of object
 * lying on one canvas. The fixture adds them in a fixed order and records selection events before
 * a test body starts, so the expected lists state both which objects were reported and in what
 * order. Settings travel as key and value to whatever is selected, hence a test selects first and
 * changes afterwards.
 */
#include "drawing/canvas/SkretchCanvas.h"
#include "drawing/objects/GeometryObjects.h"
#include "drawing/objects/TextObject.h"
#include "support/Testing.h"

#include <QPainter>

namespace mirvala {
namespace {

using enum EditableParams;
using namespace SkretchObjectEvent;

/// A shape, a line, a brush mark and a text, 100 pixels apart.
class ObjectManager : public testing::Test {
protected:
    ObjectManager()
    {
        DrawingPath square;
        square.addRectangleSides({}, 20, 20);
        shape = std::make_shared<ShapeObject>(
            ShapeDefinition{"square", 0xFF0000, 0xFFFF00, 1, 1, 2, {10, 10}, 20, 20, square});
        // The line's path is the same closed square, which leaves its box an empty middle for the
        // hit test.
        line = std::make_shared<LineObject>(LineDefinition{"solid", 0xFF0000, 1, 2, {110, 10}, 20, 20, square});
        brush = std::make_shared<BrushObject>(BrushDefinition{"round", 0x0000FF, 1, 2, 0, {210, 10}, square});
        text->setPosition({310, 10});
        for (const SkretchObjectPtr& object : SkretchObjects{shape, line, brush, text})
            manager.addObject(object);
    }

    SkretchCanvas canvas{{500, 100}};
    SkretchObjectManager& manager = canvas.objectManager();
    std::shared_ptr<ShapeObject> shape;
    std::shared_ptr<LineObject> line;
    std::shared_ptr<BrushObject> brush;
    std::shared_ptr<TextObject> text = std::make_shared<TextObject>(TextSettings{FontCatalog::find("Arial")}, "abc");
    // The recorders stand below canvas because members are built in order of declaration and these
    // two listen to it.
    test::Recorder<SkretchObjects> selects{canvas, SELECT};
    test::Recorder<SkretchObjects> deselects{canvas, DESELECT};
};

TEST_F(ObjectManager, ARectangleSelectsExactlyWhatLiesWhollyInside)
{
    // With a stroke of 2, the square from 10 to 30 covers 9 to 31, which the first rectangle, 9 to
    // 124 by 9 to 31, just holds.
    manager.setSelectionByRectangle({9, 9, 115, 22}); // touches the shape's stroke, cuts through the line
    manager.setSelectionByRectangle({100, 0, 200, 50});
    manager.setSelectionByRectangle({200, 0, 100, 50});
    manager.setSelectionByRectangle({210, 10, 0, 0});

    // Only changes are reported: the third rectangle drops the line and keeps the brush, which
    // gives a DESELECT and no SELECT. Brush comes before line, the reverse of the order they were
    // added in.
    EXPECT_EQ(selects, (std::vector<SkretchObjects>{{shape}, {brush, line}}));
    EXPECT_EQ(deselects, (std::vector<SkretchObjects>{{shape}, {line}, {brush}}));
}

TEST_F(ObjectManager, APointHitsTheDrawnShapeAndNotItsBox)
{
    EXPECT_EQ(manager.objectAt({20, 20}), shape);
    // The middle of the line's box is empty. Its right side runs at x 130 and the stroke reaches
    // 131, so 130.5 hits.
    EXPECT_EQ(manager.objectAt({120, 20}), nullptr);
    EXPECT_EQ(manager.objectAt({130.5, 20}), line);
    EXPECT_EQ(manager.objectAt({311, 11}), text);
}

TEST_F(ObjectManager, ATextBeingEditedSurvivesDeletionButNotTheClearingOfTheLayer)
{
    test::Recorder deletes(canvas, DELETE);
    text->setEditing(true);
    manager.setSelection({shape, text, brush});
    manager.deleteSelected();
    // The text was selected too, but being edited it is neither deleted nor named in the event.
    EXPECT_EQ(deletes, (std::vector<SkretchObjects>{{brush, shape}}));

    canvas.clearCanvas();
    EXPECT_EQ(manager.objectList(), SkretchObjects{text});
    EXPECT_TRUE(text->editing());

    canvas.clearObjectLayer();
    EXPECT_TRUE(manager.objectList().empty());
    EXPECT_FALSE(manager.areObjectsSelected());
}

TEST_F(ObjectManager, EachSettingReachesOnlyItsKindsOfObject)
{
    manager.selectAll();
    const FontDescriptor* font = FontCatalog::find("黑体");
    // Keys cross the kinds: FILL_ALPHA also sets the brush's alpha, STROKE_ALPHA passes the brush
    // by, and a STROKE_SIZE of 8.9 is cut to 8 for shape and line while the brush keeps 2.
    const SettingChange changes[] = {{FILL_ALPHA, 0.3},  {FILL_TEXT_COLOR, 1.0}, {STROKE_COLOR, 2.0}, {TEXT_COLOR, 3.0},
                                     {STROKE_SIZE, 8.9}, {STROKE_ALPHA, 0.7},    {TEXT_SIZE, 48.0},   {FONT, font}};
    for (const SettingChange& change : changes)
        manager.changeSettingsForSelectedObjects(change);

    const ShapeDefinition& s = shape->shapeDefinition();
    const LineDefinition& l = line->lineDefinition();
    const BrushDefinition& b = brush->brushDefinition();
    const TextSettings& t = text->textSetting();
    EXPECT_EQ(std::tuple(s.fillColor, s.fillAlpha, s.strokeColor, s.strokeAlpha, s.strokeSize),
              std::tuple(1, 0.3, 2, 0.7, 8.0));
    EXPECT_EQ(std::tuple(l.strokeColor, l.strokeAlpha, l.strokeSize), std::tuple(2, 0.7, 8.0));
    EXPECT_EQ(std::tuple(b.color, b.alpha, b.size), std::tuple(2, 0.3, 2.0));
    EXPECT_EQ(std::tuple(t.textFormat.color, t.textFormat.size, t.font), std::tuple(3, 48, font));
    EXPECT_GT(text->bounds().height(), 48);
}

TEST_F(ObjectManager, ComparingASettingSkipsTheKindsThatLackIt)
{
    manager.selectAll();
    // Shape and line are both red and the brush is blue, yet this counts as one value: the brush
    // is left out here, although a change of STROKE_COLOR does recolour it.
    EXPECT_FALSE(manager.areMultipleValuesInSelection(STROKE_COLOR));
    EXPECT_FALSE(manager.areMultipleValuesInSelection(TEXT_COLOR));
    EXPECT_TRUE(manager.areMultipleValuesInSelection(FILL_TEXT_COLOR));
    EXPECT_TRUE(manager.areMultipleObjectTypesSelected());
}

TEST_F(ObjectManager, ASizeOrAnAlphaOfMinusOneIsNotComparedWithTheNext)
{
    // The order matters: a size of -1 followed by 2 counts as no difference, 2 followed by -1 as
    // one. Colours have no such exception, so -1 and 2 differ.
    const struct {
        EditableParams key;
        double first;
        double second;
        bool differ;
    } cases[] = {{STROKE_SIZE, -1, 2, false},  {STROKE_SIZE, 2, -1, true},  {STROKE_ALPHA, -1, 0.5, false},
                 {STROKE_ALPHA, 1, 0.5, true}, {STROKE_COLOR, -1, 2, true}, {STROKE_COLOR, 2, 2, false}};
    for (const auto& [key, first, second, differ] : cases) {
        // Selecting one object at a time gives the two different values before they are compared
        // together.
        manager.setSelection({shape});
        manager.changeSettingsForSelectedObjects({key, first});
        manager.setSelection({line});
        manager.changeSettingsForSelectedObjects({key, second});
        manager.setSelection({shape, line});
        EXPECT_EQ(manager.areMultipleValuesInSelection(key), differ) << first << " " << second;
    }

    // A copy at another address. It is static because the manager, a fixture member, still holds
    // the twin after the test body has ended.
    static const FontDescriptor arialAgain = *FontCatalog::find("Arial");
    const auto twin = std::make_shared<TextObject>(TextSettings{&arialAgain}, "a");
    manager.addObject(twin);
    manager.setSelection({text, twin});
    EXPECT_TRUE(manager.areMultipleValuesInSelection(FONT)) << "fonts compare as descriptors, not by name";
}

TEST_F(ObjectManager, TheSelectionFrameFollowsAWidenedOutline)
{
    // Where along the middle row the red frame lies, left of the square.
    const auto frame = [this] {
        QImage image(60, 60, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        shape->paint(painter);
        painter.end();
        std::vector<int> columns;
        for (int x = 0; x < 20; ++x) {
            if (image.pixel(x, 20) == 0xFFFF0000)
                columns.push_back(x);
        }
        return columns;
    };
    manager.setSelection({shape});
    // The outline starts out red like the frame, so it is made blue first; otherwise its own
    // pixels would be counted.
    manager.changeSettingsForSelectedObjects({STROKE_COLOR, double(0x0000FF)});
    EXPECT_EQ(frame(), std::vector{9});

    // The frame sits at the outline's outer edge: 10 - 2 / 2 = 9 before, 10 - 16 / 2 = 2 now.
    manager.changeSettingsForSelectedObjects({STROKE_SIZE, 16.0});
    EXPECT_EQ(frame(), std::vector{2}) << "the frame is not left inside the outline";
}

} // namespace
} // namespace mirvala
