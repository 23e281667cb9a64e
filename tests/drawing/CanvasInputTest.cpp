/*
 * Plays presses, moves, keys and pastes into a drawing board and checks the objects it holds, the
 * pixels on screen and the number of changes it reports. A test picks a tool, on the palette or
 * directly on the canvas, runs a gesture from press through moves to release, then reads the
 * outcome from the manager, the canvas or the serialised drawing. Points are board pixels, and a
 * drag with a single point is a tap. The counter of changes runs on through a test, so it is set
 * back to zero before a step that is measured. Waiting is done by advancing Clock.
 */
#include "DrawingBoard.h"
#include "drawing/input/TextBoxEditor.h"
#include "drawing/objects/GeometryObjects.h"
#include "drawing/objects/TextObject.h"
#include "toolkit/View.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QQmlComponent>

namespace mirvala {
namespace {

// Colours read from the screen carry their opacity in the top byte, 0xFF here, while tools take
// theirs without it, as 0xFF0000.
constexpr QRgb RED = 0xFFFF0000;
constexpr QRgb WHITE = 0xFFFFFFFF;

using CanvasInput = DrawingBoard;

// The points (150, 100) and (200, 50) lie on the two legs of the stroke, so both legs are seen
// before the release. The moves report no change; the finished stroke reports exactly one.
TEST_F(CanvasInput, AStrokeShowsWhileItIsDrawnAndGoesOnBeyondTheEdge)
{
    palette->chooseTool(palette->brush_button);
    press({100, 100});
    moveTo({200, 100});
    EXPECT_EQ(pixelOnScreen({150, 100}), RED);
    // This point is 20 pixels above the board. The stroke has to keep it, which is why its
    // position, the least x and y of its points, ends up as (100, -20).
    moveTo({200, -20});
    EXPECT_EQ(pixelOnScreen({150, 100}), RED);
    EXPECT_EQ(pixelOnScreen({200, 50}), RED);
    EXPECT_EQ(changes, 0);

    release({200, -20});
    ASSERT_EQ(objects().size(), 1u);
    EXPECT_EQ(objects()[0]->position(), QPointF(100, -20));
    EXPECT_EQ(pixelOnScreen({150, 100}), RED);
    EXPECT_EQ(changes, 1);
}

TEST_F(CanvasInput, PatchesLeaveNoSeamsOrTracesInAScaledWindow)
{
    // At 0.73 of the size, board pixels no longer fall on whole screen pixels. That is where a
    // repainted patch with badly rounded edges would leave a line.
    ui.stage().resize(ui.stage().size() * 0.73);
    test::settle();
    const auto dragWithFrames = [&](QPoint from, QPoint step) {
        press(from);
        for (int move = 1; move <= 12; ++move) {
            moveTo(from + step * move);
            // Grabbing the window renders a frame after each move. Without it several moves could
            // share one repaint, and a seam between them would not show.
            ui.stage().grabWindow();
        }
    };

    drawRectangle({100, 100});
    drawRectangle({200, 120});
    palette->chooseTool(palette->selection_button);
    dragWithFrames({120, 120}, {13, 3});
    // Twelve steps of (13, 3) from (120, 120) end here, so the release adds no further movement.
    release({276, 156});
    palette->chooseTool(palette->highlightBrush_button);
    // This stroke is not released, so both pictures show it unfinished and the layer for a stroke
    // in progress is compared too.
    dragWithFrames({50, 200}, {21, -7});

    const QImage patched = ui.stage().grabWindow();
    canvas().setCanvasPos({}); // paints every layer anew
    const QImage whole = ui.stage().grabWindow();
    // Holds the largest difference found in any one byte, that is in one channel of one pixel.
    // Differences up to 7 pass, which leaves room for rounding at smoothed edges.
    int largestDifference = 0;
    for (qsizetype byte = 0; byte < whole.sizeInBytes(); ++byte)
        largestDifference = std::max(largestDifference, std::abs(whole.bits()[byte] - patched.bits()[byte]));
    EXPECT_LT(largestDifference, 8);
}

// A rectangle needs some extent, so a tap makes none. The highlighter marks the spot at once, and
// (83, 83) is still under its tip though it is 3 pixels off the tap both ways.
TEST_F(CanvasInput, ATapLeavesADotButNoShape)
{
    palette->chooseTool(palette->rect_button);
    drag({{50, 50}});
    EXPECT_TRUE(objects().empty());

    palette->chooseTool(palette->highlightBrush_button);
    drag({{80, 80}});
    EXPECT_NE(pixelOnScreen({83, 83}), WHITE);
}

// Both drags span 60 by 80 pixels. With Shift the unequal sides still give a circle; the next drag
// moves without Shift and gives an oval, so the key's effect must not outlast it.
TEST_F(CanvasInput, ShiftMakesCirclesUntilTheNextMoveWithoutIt)
{
    palette->chooseTool(palette->eclipse_button);
    drag({{10, 100}, {70, 180}}, Qt::ShiftModifier);
    drag({{200, 100}, {260, 180}});

    const QString text = area->getWhiteBoardData();
    EXPECT_TRUE(text.contains("shape_circle_0") && text.contains("shape_oval_1"));
}

TEST_F(CanvasInput, APressOnOneSelectedObjectDragsThemAll)
{
    const SkretchObjects boxes{drawRectangle({10, 10}), drawRectangle({110, 10}), drawRectangle({210, 10})};
    palette->chooseTool(palette->selection_button);
    // The frame runs around all three boxes and selects them.
    drag({{2, 2}, {300, 100}});
    // With Shift, a press on the middle box takes it out of the selection. The rest of this long
    // drag must move nothing, so that box stays at (110, 10).
    drag({{120, 20}, {400, 300}}, Qt::ShiftModifier);
    // From (20, 20) to (30, 120) is a shift of (10, 100) for both selected boxes. The point
    // between must not be added on top of it.
    drag({{20, 20}, {25, 60}, {30, 120}});

    EXPECT_EQ(boxes[0]->position(), QPointF(20, 110));
    EXPECT_EQ(boxes[1]->position(), QPointF(110, 10));
    EXPECT_EQ(boxes[2]->position(), QPointF(220, 110));
    EXPECT_EQ(pixelOnScreen({20, 10}), WHITE);

    // A tap on an empty place drops the selection.
    drag({{500, 300}});
    EXPECT_FALSE(manager().areObjectsSelected());
}

TEST_F(CanvasInput, TheEraserDeletesWhatItTouchesOrEnclosesAndWithControlEverything)
{
    for (const int x : {10, 110, 210, 310, 410})
        drawRectangle({x, 10});
    palette->chooseTool(palette->delete_button);

    // The tap hits the box at 10. The drag below then encloses those at 110 and 210 but ends short
    // of 310, and the tap with Control deletes the last two without touching either.
    drag({{20, 20}});
    EXPECT_EQ(objects().size(), 4u);
    drag({{100, 2}, {300, 100}});
    EXPECT_EQ(objects().size(), 2u);
    drag({{300, 300}}, Qt::ControlModifier);
    EXPECT_TRUE(objects().empty());
}

TEST_F(CanvasInput, ArrowsNudgeOnceAndThenEveryFrame)
{
    const SkretchObjectPtr box = drawRectangle({100, 100});
    manager().selectAll();
    changes = 0;

    // Right moves the box by 1 pixel, Up with Shift by 5: from (100, 100) to (101, 95). Both keys
    // are let go at once, so the second that follows adds nothing.
    QTest::keyClick(window(), Qt::Key_Right);
    QTest::keyClick(window(), Qt::Key_Up, Qt::ShiftModifier);
    Clock::advance(1s);
    EXPECT_EQ(box->position(), QPointF(101, 95));
    EXPECT_EQ(changes, 2);

    QTest::keyPress(window(), Qt::Key_Left);
    // Left has already taken the box from 101 to 100. Right, pressed while Left is held, does not
    // move it back.
    QTest::keyPress(window(), Qt::Key_Right);
    Clock::advance(499ms);
    EXPECT_EQ(box->position().x(), 100);
    // Now 532 ms after the press, the held arrow has been repeating since about half a second and
    // has moved the box three more pixels, from 100 to 97.
    Clock::advance(33ms);
    EXPECT_EQ(box->position().x(), 97);

    // Left is still down here. Disabling must end its nudging for good, even when the board is
    // enabled and the box selected again.
    area->disable(true);
    area->disable(false);
    manager().selectAll();
    Clock::advance(1s);
    EXPECT_EQ(box->position().x(), 97);
}

TEST_F(CanvasInput, DeleteActsOnItsReleaseAndOnlyOnABoardThatIsShown)
{
    drawRectangle({100, 100});
    manager().selectAll();
    changes = 0;

    QQuickItem* holder = area->parentItem();
    // Without a parent item the board is in no window, so a whole click of Delete must pass it by.
    // The press after its return deletes nothing yet either; the object goes with the release.
    area->setParentItem(nullptr);
    QTest::keyClick(window(), Qt::Key_Delete);
    area->setParentItem(holder);
    QTest::keyPress(window(), Qt::Key_Delete);
    EXPECT_EQ(objects().size(), 1u);
    EXPECT_NE(pixelOnScreen({120, 120}), WHITE);

    QTest::keyRelease(window(), Qt::Key_Delete);
    EXPECT_TRUE(objects().empty());
    EXPECT_EQ(changes, 1);
}

// The chat's input beside the board, or the board's own text box: Delete and the arrows edit the text there.
TEST_F(CanvasInput, KeysTypedIntoATextFieldLeaveTheSelectionAlone)
{
    QQmlComponent component(&View::engine());
    component.setData("import QtQuick\nTextInput { width: 200; height: 30; y: 520 }", {});
    std::unique_ptr<QQuickItem> field(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_NE(field, nullptr);
    // This sets only the visual parent. The unique_ptr still owns the field and removes it at the
    // end of the test.
    field->setParentItem(area->parentItem());
    const SkretchObjectPtr box = drawRectangle({100, 100});
    manager().selectAll();
    changes = 0;

    QTest::mouseClick(window(), Qt::LeftButton, {}, field->mapToScene({100, 15}).toPoint());
    ASSERT_TRUE(field->hasActiveFocus());
    // Left puts the caret between a and b, and Delete removes the b. What remains is "a", which
    // proves that the field received the keys.
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_B, Qt::Key_Left, Qt::Key_Delete, Qt::Key_Up, Qt::Key_Right})
        QTest::keyClick(window(), key);
    Clock::advance(1s);
    EXPECT_EQ(field->property("text").toString(), "a");
    EXPECT_EQ(objects().size(), 1u) << "Delete in the field deletes no drawing";
    EXPECT_EQ(box->position(), QPointF(100, 100)) << "arrows in the field move no drawing";
    EXPECT_EQ(changes, 0);

    // A press on the board takes the keys back; an arrow held there and let go in the field ends its nudging.
    palette->chooseTool(palette->selection_button);
    drag({{80, 80}, {160, 160}});
    ASSERT_TRUE(manager().areObjectsSelected());
    QTest::keyPress(window(), Qt::Key_Left);
    QTest::mouseClick(window(), Qt::LeftButton, {}, field->mapToScene({100, 15}).toPoint());
    QTest::keyRelease(window(), Qt::Key_Left);
    Clock::advance(1s);
    // The press of Left moved the box from 100 to 99. A second is well past the delay before an
    // arrow repeats, so 99 means that the nudging has ended.
    EXPECT_EQ(box->position(), QPointF(99, 100));
    drag({{70, 70}, {170, 170}});
    QTest::keyClick(window(), Qt::Key_Delete);
    EXPECT_TRUE(objects().empty());

    // In a text box on the board the arrows move the caret, and the box stays where it was drawn.
    palette->chooseTool(palette->text_button);
    palette->buttonMouseOver();
    drag({{300, 300}});
    ASSERT_EQ(objects().size(), 1u);
    const SkretchObjectPtr text = objects().back();
    const QPointF drawn = text->position();
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_B, Qt::Key_Left, Qt::Key_Up, Qt::Key_X})
        QTest::keyClick(window(), key);
    Clock::advance(1s);
    // Left goes between a and b, Up has no line to go to, and x lands there.
    EXPECT_EQ(static_cast<TextObject&>(*text).text(), "axb");
    EXPECT_EQ(text->position(), drawn);
}

TEST_F(CanvasInput, TheTextToolAlternatesBetweenMakingAndLeavingABox)
{
    palette->chooseTool(palette->text_button);
    palette->buttonMouseOver();
    drag({{100, 200}});
    ASSERT_EQ(objects().size(), 1u);
    EXPECT_EQ(objects()[0]->bounds().center().y(), 200);
    // A tap while a box is open only closes it and opens no other, so the next tap makes a box
    // again.
    drag({{400, 300}});
    EXPECT_TRUE(objects().empty()) << "a box left empty goes";

    drag({{100, 200}});
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_Return, Qt::Key_B, Qt::Key_Delete})
        QTest::keyClick(window(), key);
    // Set back after the typing, so that the 1 below counts only what leaving the box reports.
    changes = 0;
    drag({{400, 300}});
    ASSERT_EQ(objects().size(), 1u);
    EXPECT_EQ(static_cast<TextObject&>(*objects()[0]).text(), "a\nb");
    EXPECT_EQ(changes, 1);

    QTest::keyClick(window(), Qt::Key_C);
    EXPECT_EQ(static_cast<TextObject&>(*objects()[0]).text(), "a\nb");
}

// A paste replaces the selection and leaves the caret after it; a clipboard without text changes nothing. It fills a
// box no further than a board can show, and stops before a character that would not fit whole: a pasted megabyte would
// hold the window for minutes.
TEST_F(CanvasInput, APasteIntoATextBoxStopsAtItsLengthBetweenCharacters)
{
    const auto paste = [this](const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(window(), Qt::Key_V, Qt::ControlModifier);
    };
    palette->chooseTool(palette->text_button);
    palette->buttonMouseOver();
    drag({{100, 200}});
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_B})
        QTest::keyClick(window(), key);
    QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
    // A picture copied elsewhere is no text: the selection stays.
    auto* picture = new QMimeData;
    picture->setImageData(QImage(8, 8, QImage::Format_RGB32));
    // The clipboard takes ownership of the picture, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(picture);
    QTest::keyClick(window(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(static_cast<TextObject&>(*objects()[0]).text(), "ab");
    paste("xy");
    QTest::keyClick(window(), Qt::Key_Left);
    // With x and y in the box, this filling leaves room for one more code unit. The emoji needs
    // two in a QString, so the paste stops before it and drops the q's as well. The z typed next
    // takes the last place.
    const QString filling(TextBoxEditor::MAX_TEXT_LENGTH - 3, 'w');
    paste(filling + QString::fromUtf8("😀") + QString(50'000, 'q'));
    QTest::keyClick(window(), Qt::Key_Z);
    drag({{400, 300}});

    ASSERT_EQ(objects().size(), 1u);
    EXPECT_EQ(static_cast<TextObject&>(*objects()[0]).text(), "x" + filling + "zy");
}

TEST_F(CanvasInput, ADoubleClickEditsAReceivedTextAtThePointer)
{
    area->applyChange(R"(<Surface><RasterText id="text_0" text="ww" fontSize="40" x="10" y="50"/></Surface>)");
    test::settle();
    const auto text = std::static_pointer_cast<TextObject>(objects().at(0));
    palette->chooseTool(palette->selection_button);

    // A tab that was hidden and shown again is off the display in between.
    QQuickItem* holder = area->parentItem();
    area->setParentItem(nullptr);
    area->setParentItem(holder);
    const QPointF middle = area->mapToScene(text->bounds().center());
    // The middle of "ww" is between its two letters, so the caret opens there and x gives "wxw".
    // The double click also switches the palette to the text tool.
    QTest::mouseDClick(window(), Qt::LeftButton, {}, middle.toPoint());
    QTest::keyClick(window(), Qt::Key_X);
    EXPECT_EQ(text->text(), "wxw");
    EXPECT_TRUE(palette->text_button.selected());

    palette->chooseTool(palette->selection_button);
    EXPECT_FALSE(text->editing());
}

TEST_F(CanvasInput, DisablingAbandonsTheGestureInProgress)
{
    const SkretchObjectPtr box = drawRectangle({10, 10});
    const QString before = area->getWhiteBoardData();

    for (PaletteButton* button : {&palette->selection_button, &palette->brush_button}) {
        // The round before left the board disabled.
        area->disable(false);
        palette->chooseTool(*button);
        press({20, 20});
        moveTo({300, 20});
        // Cuts the gesture off before its release. The moved box has to go back and the stroke,
        // which had passed (280, 20), has to vanish. Later moves, the release and a whole new drag
        // must leave no mark.
        area->disable(true);
        moveTo({300, 200});
        release({300, 200});
        drag({{200, 200}, {250, 250}});
        EXPECT_EQ(area->getWhiteBoardData(), before);
        EXPECT_EQ(pixelOnScreen({280, 20}), WHITE);
    }
}

// The board goes out of sight under a hand that draws on it, as when another board or the video takes its place: what
// was drawn and dragged until then stays, and goes to the class.
TEST_F(CanvasInput, ABoardHiddenDuringAGestureKeepsWhatItHadDrawnOrDragged)
{
    const SkretchObjectPtr box = drawRectangle({10, 10});
    // Takes up the change made by drawing the box, so that the checks in the loop answer for the
    // gestures alone.
    area->checkChange();
    const std::vector<std::pair<PaletteButton*, QPoint>> gestures{{&palette->brush_button, {300, 300}},
                                                                  {&palette->selection_button, {20, 20}}};
    for (const auto& [button, start] : gestures) {
        SCOPED_TRACE(button->objectName().toStdString());
        area->setVisible(true);
        palette->chooseTool(*button);
        press(start);
        moveTo(start + QPoint(180, 40));
        changes = 0;
        // Hiding ends the gesture and reports it. The release that follows must not report it a
        // second time.
        area->setVisible(false);
        release(start + QPoint(180, 40));
        EXPECT_EQ(changes, 1);
        EXPECT_TRUE(area->checkChange());
    }
    EXPECT_EQ(objects().size(), 2u);
    EXPECT_EQ(box->position().x(), 190) << "dragged by 180 pixels";
}

TEST_F(CanvasInput, TwoPressesAtOnePointWithinHalfASecondAreADoubleClick)
{
    canvas().setActiveTool(nullptr);
    test::Recorder doubleClicks(canvas(), SkretchCanvas::DOUBLE_CLICK);
    // Each entry is the pause before a press and its x. The second comes 1 ms too late, the third
    // exactly at the limit and counts, the fourth is in time but one pixel aside.
    const std::pair<Millis, int> presses[] = {{0ms, 50}, {501ms, 50}, {500ms, 50}, {0ms, 51}};
    for (const auto& [pause, x] : presses) {
        Clock::advance(pause);
        drag({{x, 50}});
    }
    EXPECT_EQ(doubleClicks.size(), 1u);
    EXPECT_EQ(changes, 0);
}

TEST_F(CanvasInput, DragModePansAndToolsWorkInCanvasPixels)
{
    canvas().setZoom(2);
    canvas().setMouseDrag(true);
    test::Recorder drags(canvas(), CanvasEvent::DRAG);
    // Zoom 2 first shows the middle, from (150, 100). Dragging by (100, 290) screen pixels shifts
    // the view by half as much, to x = 100 and y = -45, which is held at 0.
    drag({{100, 100}, {150, 100}, {200, 390}});
    EXPECT_EQ(drags.back().viewableRect, QRectF(100, 0, 300, 200));

    canvas().setMouseDrag(false);
    // A point on screen is halved and added to the view's corner: 100 + 20 / 2 = 110 and 0 + 20 /
    // 2 = 10.
    EXPECT_EQ(drawRectangle({20, 20})->position(), QPointF(110, 10));
    EXPECT_EQ(pixelOnScreen({40, 20}), RED);
}

TEST_F(CanvasInput, BitmapToolsPaintEraseAndFill)
{
    const auto brush = std::make_shared<BrushTool>(16, 0xFF0000, 1, 2, BrushType::DIAMOND);
    canvas().setActiveTool(brush);
    drag({{100, 100}, {300, 100}});
    EXPECT_TRUE(objects().empty());
    EXPECT_EQ(canvas().getColorAtPoint({200, 100}), RED);

    brush->mode = ToolMode::ERASE;
    // Erasing across the red line shows before the release, like painting.
    press({200, 50});
    moveTo({200, 150});
    EXPECT_EQ(pixelOnScreen({200, 100}), WHITE);
    release({200, 150});

    const auto bucket = std::make_shared<FillBucketTool>();
    bucket->fillColor = 0x0000FF;
    canvas().setActiveTool(bucket);
    // The fill spreads from (10, 10) around the line to (500, 300) and stops at the red, which is
    // another colour.
    drag({{10, 10}});
    EXPECT_EQ(pixelOnScreen({500, 300}), 0xFF0000FF);
    EXPECT_EQ(pixelOnScreen({150, 100}), RED);
}

} // namespace
} // namespace mirvala
