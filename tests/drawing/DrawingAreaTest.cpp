#include "DrawingBoard.h"
#include "drawing/input/TextBoxEditor.h"
#include "drawing/objects/GeometryObjects.h"

#include <QQmlComponent>
#include <QRegularExpression>

namespace mirvala {
namespace {

using DrawingArea = DrawingBoard;

QString drawingWithBoxAt(int x)
{
    return QString(R"(<Surface><GeometryGroup id="shape_square_0" x="%1"/></Surface>)").arg(x);
}

TEST_F(DrawingArea, ReportsADrawingOnlyWhenItDiffersFromTheLastOneSentOrReceived)
{
    drawRectangle({60, 40});
    const OptionalText sent = area->checkChange();
    ASSERT_TRUE(sent);
    EXPECT_FALSE(area->checkChange());

    drawRectangle({200, 40});
    area->applyChange(*sent);
    EXPECT_EQ(objects().size(), 2u) << "its own text again clears nothing";
}

TEST_F(DrawingArea, OnlyTheNewestReceivedDrawingLoadsAndNothingIsSentMeanwhile)
{
    drawRectangle({60, 40});
    area->checkChange();
    changes = 0;
    area->applyChange(drawingWithBoxAt(10));
    area->applyChange(drawingWithBoxAt(20));
    EXPECT_FALSE(area->checkChange());
    EXPECT_EQ(area->getWhiteBoardData(), drawingWithBoxAt(20));

    test::settle();
    ASSERT_EQ(objects().size(), 1u);
    EXPECT_EQ(objects()[0]->position().x(), 120);
    EXPECT_EQ(changes, 0);
}

// A stroke finished here goes out with the next check, and a classmate's drawing that arrives before it must not
// take it away: the classmate never saw it. What the class has seen is the classmate's to move or take away.
TEST_F(DrawingArea, WhatWasDrawnHereButNotYetSentStaysAboveAClassmatesDrawing)
{
    drawRectangle({60, 40});
    ASSERT_TRUE(area->checkChange());
    palette->chooseTool(palette->brush_button);
    drag({{100, 100}, {150, 150}, {200, 120}});
    palette->chooseTool(palette->text_button);
    drag({{300, 300}});
    QTest::keyClick(window(), Qt::Key_A);
    drag({{500, 350}});
    ASSERT_EQ(objects().size(), 3u);

    changes = 0;
    area->applyChange(drawingWithBoxAt(10));
    area->applyChange(drawingWithBoxAt(20));
    EXPECT_FALSE(area->checkChange());
    test::settle();
    ASSERT_EQ(objects().size(), 3u);
    EXPECT_EQ(objects()[0]->position().x(), 120) << "the classmate's drawing lies below";
    EXPECT_EQ(changes, 1) << "the stroke and the text are to go out";
    const QString sent = area->checkChange().value_or("");
    SCOPED_TRACE(sent.toStdString());
    EXPECT_TRUE(sent.contains(R"(x="20.00")") && sent.contains("<Path") && sent.contains(R"(text="a")"));
    EXPECT_FALSE(sent.contains(R"(x="10.00")")) << "the rectangle the class had seen was taken away";

    area->applyChange(drawingWithBoxAt(30));
    test::settle();
    EXPECT_EQ(objects().size(), 1u) << "once sent, a stroke is the class's";

    drawRectangle({300, 300});
    area->disable(true);
    area->applyChange(drawingWithBoxAt(40));
    test::settle();
    EXPECT_EQ(objects().size(), 1u) << "a board that may not send takes the class's drawing as it is";
}

// The same for what was taken away or moved here: a classmate's drawing made before it was sent cannot mean to bring
// it back. What the classmate added meanwhile stays.
TEST_F(DrawingArea, WhatWasTakenAwayOrMovedHereButNotYetSentStaysSoUnderAClassmatesDrawing)
{
    const QString classmatesBox = R"(<GeometryGroup id="shape_square_9" x="70"/>)";
    for (const char* change : {"erased", "cleared", "moved"}) {
        SCOPED_TRACE(change);
        area->clearAll();
        test::settle();
        area->checkChange();
        drawRectangle({60, 40});
        const QString sent = area->checkChange().value_or("");
        ASSERT_TRUE(sent.contains("RegularRectangle"));

        if (change == std::string("erased")) {
            palette->chooseTool(palette->delete_button);
            drag({{80, 60}});
        } else if (change == std::string("cleared")) {
            area->clearAll();
        } else {
            palette->chooseTool(palette->selection_button);
            drag({{80, 60}, {200, 150}, {320, 240}});
        }
        test::settle();
        changes = 0;
        area->applyChange(QString(sent).replace("</Surface>", classmatesBox + "</Surface>"));
        test::settle();

        const QString next = area->checkChange().value_or("");
        SCOPED_TRACE(next.toStdString());
        EXPECT_EQ(changes, 1) << "the board is to go out";
        EXPECT_TRUE(next.contains(R"(x="70.00")")) << "the classmate's box stays";
        EXPECT_FALSE(next.contains(R"(x="10.00" y="10.00")")) << "the rectangle is not back where it was";
        EXPECT_EQ(next.count("RegularRectangle"), change == std::string("moved") ? 2 : 1);
    }
}

TEST_F(DrawingArea, ATextThatIsNotWellFormedLeavesTheBoardAlone)
{
    drawRectangle({60, 40});
    for (const QString text : {"<Surface><fills>", "", "plain words"})
        area->applyChange(text);
    test::settle();
    EXPECT_EQ(objects().size(), 1u);
}

TEST_F(DrawingArea, WhatArrivesBeforeThereIsACanvasWaitsForIt)
{
    RCDrawingArea late;
    for (const QString& text : {drawingWithBoxAt(10), drawingWithBoxAt(50), QString("<broken")})
        late.applyChange(text);
    late.onActivateMobileTool(RCDrawingArea::PEN_COMMAND);
    EXPECT_EQ(late.getWhiteBoardData(), drawingWithBoxAt(50))
        << "a recording that starts before the board is shown holds what it will show";
    late.Main(nullptr);
    test::settle();
    EXPECT_EQ(late.getWhiteBoardData(), drawingWithBoxAt(50)) << "started, but with no room for a canvas yet";
    EXPECT_FALSE(late.checkChange()) << "nothing is drawn here before there is a canvas";

    late.setSize({200.7, 100});
    test::settle();
    const QString loaded = late.getWhiteBoardData();
    EXPECT_EQ(late.canvas()->objectManager().objectList().at(0)->position().x(), 100);
    EXPECT_TRUE(late.canvas()->activeTool());

    late.setSize({900, 900});
    EXPECT_EQ(late.getWhiteBoardData(), loaded) << "a resize only stretches";
}

// A board or page waits out of sight while a class shows something else, and what reaches it meanwhile must be there
// the moment it shows.
TEST_F(DrawingArea, WhatReachesAHiddenBoardShowsWithIt)
{
    drawRectangle({100, 100});
    const QString received = *area->checkChange();
    area->clearAll();
    area->checkChange();
    test::settle();
    ASSERT_EQ(pixelOnScreen({120, 100}), 0xFFFFFFFF);

    area->setVisible(false);
    ui.stage().grabWindow();
    area->applyChange(received);
    QImage picture(40, 40, QImage::Format_ARGB32);
    picture.fill(0xFF00FF00);
    canvas().drawToCanvas(picture);
    test::settle();
    ui.stage().grabWindow();

    area->setVisible(true);
    EXPECT_NE(pixelOnScreen({120, 100}), 0xFFFFFFFF) << "the drawing received";
    EXPECT_EQ(pixelOnScreen({20, 20}), 0xFF00FF00) << "the picture drawn into the bitmap";
}

TEST_F(DrawingArea, ClearingTakesTheTextBeingTypedAndADrawingThatWaits)
{
    palette->chooseTool(palette->text_button);
    drag({{100, 350}});
    QTest::keyClick(window(), Qt::Key_A);
    area->applyChange(drawingWithBoxAt(10));
    area->clearAll();
    test::settle();
    EXPECT_EQ(area->checkChange(), "<Surface>\n  <fills/>\n  <strokes/>\n</Surface>");

    area->disable(true);
    changes = 0;
    area->clearAll();
    EXPECT_EQ(changes, 0);
}

// A classmate's drawing holds the text as it was before it was typed into again here, between a box below it and one
// drawn above it since.
TEST_F(DrawingArea, ATextBeingTypedIntoTakesThePlaceOfItsEarlierVersionInAReceivedDrawing)
{
    palette->chooseTool(palette->text_button);
    drag({{100, 350}});
    QTest::keyClick(window(), Qt::Key_A);
    drag({{400, 100}});
    test::settle();
    const OptionalText typed = area->checkChange();
    ASSERT_TRUE(typed && typed->contains("text=\"a\""));

    drag({{105, 355}});
    QTest::keyClick(window(), Qt::Key_B);
    const QString received = QString(*typed)
                                 .replace(R"(<RasterText id="text_0")",
                                          R"(<GeometryGroup id="shape_square_0" x="50"/><RasterText id="text_1")")
                                 .replace("</Surface>", R"(<GeometryGroup id="shape_square_2" x="70"/></Surface>)");
    area->applyChange(received);
    test::settle();
    drag({{400, 100}});
    test::settle();

    const QString sent = area->checkChange().value_or("");
    SCOPED_TRACE(sent.toStdString());
    EXPECT_EQ(sent.count("<RasterText"), 1);
    const qsizetype below = sent.indexOf(R"(x="50.00")");
    const qsizetype text = sent.indexOf(R"(text="ab")");
    const qsizetype above = sent.indexOf(R"(x="70.00")");
    EXPECT_TRUE(below >= 0 && below < text && text < above);
    EXPECT_EQ(objects().size(), 3);
}

TEST_F(DrawingArea, KeysTypedAfterAClassmatesDrawingArrivesGoOnIntoTheText)
{
    palette->chooseTool(palette->text_button);
    drag({{100, 350}});
    QTest::keyClick(window(), Qt::Key_A);
    area->applyChange(drawingWithBoxAt(10));
    test::settle();
    EXPECT_TRUE(manager().areObjectsBeingEdited());
    EXPECT_EQ(changes, 0);

    QTest::keyClick(window(), Qt::Key_B);
    const QString drawing = area->getWhiteBoardData();
    EXPECT_TRUE(drawing.contains(R"(text="ab")")) << drawing.toStdString();
    EXPECT_TRUE(drawing.contains(R"(x="10.00")"));
}

// A received text where a text is being typed into here is only its earlier version when this box showed the class
// that text; any other is a classmate's, and stays.
TEST_F(DrawingArea, AClassmatesTextAtThePlaceOfTheTextBeingTypedIntoStays)
{
    const QPoint empty{500, 350}; // clear of the text menu
    palette->chooseTool(palette->text_button);
    drag({{100, 350}});
    QTest::keyClick(window(), Qt::Key_X);
    area->applyChange(QString(area->getWhiteBoardData()).replace(R"(text="x")", R"(text="c")"));
    test::settle();
    drag({empty});
    test::settle();
    QString sent = area->checkChange().value_or("");
    EXPECT_TRUE(sent.contains(R"(text="c")") && sent.contains(R"(text="x")")) << sent.toStdString();

    // Now the two lie on top of each other, and the upper one is typed into.
    drag({{105, 355}});
    QTest::keyClick(window(), Qt::Key_End);
    QTest::keyClick(window(), Qt::Key_Y);
    area->applyChange(QString(sent).replace("</Surface>", R"(<GeometryGroup id="shape_square_9" x="70"/></Surface>)"));
    test::settle();
    drag({empty});
    test::settle();
    sent = area->checkChange().value_or("");
    SCOPED_TRACE(sent.toStdString());
    EXPECT_EQ(sent.count("<RasterText"), 2);
    EXPECT_EQ(sent.count(R"(text="x")"), 1);
    EXPECT_EQ(sent.count(R"(text="cy")"), 1);
    EXPECT_FALSE(manager().areObjectsBeingEdited());
}

// A classmate moves or deletes a text while it is typed into here; another text of the same words lies elsewhere. The
// move is the classmate's and the keys are this user's: the text goes on taking them where the classmate put it. A
// deleted one stays, since what was typed into it would be lost.
TEST_F(DrawingArea, ATextMovedByAClassmateWhileTypedIntoGoesThereOnceAndKeepsTheKeys)
{
    const QPoint empty{500, 350};
    const QString movedAway = R"(x="30.00" y="83.50")";
    const std::vector<std::pair<const char*, const char*>> cases{{"moved", R"(x="30.00" y="83.50")"},
                                                                 {"deleted", R"(x="16.67" y="83.50")"}};
    for (const auto& [change, typedAt] : cases) {
        SCOPED_TRACE(change);
        area->clearAll();
        test::settle();
        area->checkChange();
        palette->chooseTool(palette->text_button);
        for (const QPoint place : {QPoint(100, 350), QPoint(300, 200)}) {
            drag({place});
            QTest::keyClick(window(), Qt::Key_A);
            drag({empty});
        }
        test::settle();
        const QString both = area->checkChange().value_or("");
        const qsizetype at = both.indexOf(R"(x="16.67" y="83.50")");
        ASSERT_GE(at, 0) << both.toStdString();

        drag({{105, 355}});
        QTest::keyClick(window(), Qt::Key_End);
        QTest::keyClick(window(), Qt::Key_B);
        QString received = both;
        if (QString(change) == "moved") {
            received.replace(at, movedAway.size(), movedAway);
        } else {
            const qsizetype start = received.lastIndexOf('\n', at) + 1;
            received.remove(start, received.indexOf('\n', at) + 1 - start);
        }
        area->applyChange(received.replace("</Surface>", R"(<GeometryGroup id="shape_square_9" x="70"/></Surface>)"));
        test::settle();
        EXPECT_NEAR(canvas().textEditor().x(), QString(change) == "moved" ? 180 : 100, 10) << "the caret goes along";
        QTest::keyClick(window(), Qt::Key_C);
        drag({empty});
        test::settle();

        const QString sent = area->checkChange().value_or("");
        SCOPED_TRACE(sent.toStdString());
        EXPECT_EQ(sent.count("<RasterText"), 2);
        EXPECT_EQ(sent.count(R"(text="a")"), 1);
        const qsizetype typed = sent.indexOf(R"(text="abc")");
        ASSERT_GE(typed, 0);
        const qsizetype start = sent.lastIndexOf("<RasterText", typed);
        EXPECT_TRUE(sent.mid(start, sent.indexOf('\n', start) - start).contains(typedAt));
    }
}

// A text that lay here was cleared away, for the class or with the eraser, and the board went out without it. Later a
// classmate moves a text of the same words, while it is typed into here, to where the cleared one lay.
TEST_F(DrawingArea, ATextClearedAwayEarlierDoesNotHoldBackAMoveOntoItsPlace)
{
    const QPoint empty{500, 350};
    const QRegularExpression place(R"(x="[^"]*" y="[^"]*")");
    for (const bool eraser : {false, true}) {
        SCOPED_TRACE(eraser ? "eraser" : "cleared for the class");
        area->clearAll();
        test::settle();
        area->checkChange();
        palette->chooseTool(palette->text_button);
        drag({{300, 200}});
        QTest::keyClick(window(), Qt::Key_A);
        drag({empty});
        test::settle();
        const QString cleared = place.match(area->checkChange().value_or("")).captured();
        ASSERT_FALSE(cleared.isEmpty());

        if (eraser) {
            palette->chooseTool(palette->delete_button);
            drag({{550, 50}, {560, 60}}, Qt::ControlModifier);
            palette->chooseTool(palette->text_button);
        } else {
            area->clearAll();
        }
        test::settle();
        ASSERT_EQ(area->checkChange().value_or("").count("<RasterText"), 0);

        drag({{100, 350}});
        QTest::keyClick(window(), Qt::Key_A);
        drag({empty});
        test::settle();
        QString received = area->checkChange().value_or("");
        drag({{105, 355}});
        QTest::keyClick(window(), Qt::Key_End);
        QTest::keyClick(window(), Qt::Key_B);
        area->applyChange(received.replace(place, cleared));
        test::settle();
        drag({empty});
        test::settle();

        const QString sent = area->checkChange().value_or("");
        EXPECT_EQ(sent.count("<RasterText"), 1) << sent.toStdString();
        EXPECT_EQ(sent.count(R"(text="ab")"), 1);
    }
}

TEST_F(DrawingArea, TheToolbarShowsTheSelectionsColoursAndRecolouringIsReported)
{
    palette->color_fill.choose(2);
    const auto green = std::static_pointer_cast<ShapeObject>(drawRectangle({10, 10}));
    palette->color_fill.choose(5);
    const SkretchObjectPtr orange = drawRectangle({110, 10});

    manager().setSelection({green});
    manager().setSelection({orange, green});
    EXPECT_EQ(palette->fill_color_mc.selectedColor(), 0x27AE60);
    EXPECT_EQ(palette->stroke_color_mc.selectedColor(), 0x27AE60);

    palette->chooseTool(palette->outlined_rect_button);
    drag({{210, 10}, {250, 50}});
    manager().setSelection({objects().back()});
    EXPECT_EQ(palette->fill_color_mc.selectedColor(), 0x27AE60) << "an empty inside is no colour to show";
    EXPECT_EQ(palette->stroke_color_mc.selectedColor(), 0xD35400);

    manager().setSelection({green});
    changes = 0;
    palette->color_stroke.choose(4);
    EXPECT_EQ(green->shapeDefinition().strokeColor, 0x3498DB);
    EXPECT_EQ(changes, 1);
}

TEST_F(DrawingArea, EveryShapeEntryShowsTheDrawingCursorOverTheBoard)
{
    const auto cursorOver = [this](PaletteButton& button) {
        palette->chooseTool(button);
        moveTo({300, -20});
        moveTo({300, 200});
        return canvas().cursor().pixmap().toImage();
    };
    const QImage line = cursorOver(palette->line_button);
    ASSERT_FALSE(line.isNull());
    EXPECT_NE(cursorOver(palette->brush_button), line);
    for (PaletteButton* entry : {&palette->outlined_rect_button, &palette->rect_button,
                                 &palette->outlined_eclipse_button, &palette->eclipse_button})
        EXPECT_EQ(cursorOver(*entry), line) << qPrintable(entry->objectName());
}

// An outlined shape that comes back from the class, as after a rejoin, has no opacity of its own for a fill.
TEST_F(DrawingArea, AFillGivenToAReceivedOutlinedShapeTakesTheToolbarsOpacity)
{
    palette->chooseTool(palette->outlined_rect_button);
    drag({{10, 10}, {90, 90}});
    const QString sent = *area->checkChange();
    area->clearAll();
    area->checkChange();
    area->applyChange(sent);
    test::settle();
    ASSERT_EQ(objects().size(), 1u);
    const auto shape = std::static_pointer_cast<ShapeObject>(objects().front());
    EXPECT_EQ(shape->shapeDefinition().fillColor, NO_COLOR);

    palette->rect_line_alpha.choose(4);
    manager().setSelection({shape});
    palette->color_fill.choose(2);
    EXPECT_EQ(std::tuple(shape->shapeDefinition().fillColor, shape->shapeDefinition().fillAlpha),
              std::tuple(0x27AE60, 0.9));
    const QRgb inside = pixelOnScreen({50, 50});
    EXPECT_NEAR(qRed(inside), 0x3D, 3) << std::hex << inside;
    EXPECT_NEAR(qBlue(inside), 0x70, 3) << std::hex << inside;
    EXPECT_TRUE(area->checkChange()->contains(R"(color="#27ae60" alpha="0.9")"));
}

TEST_F(DrawingArea, TheLaserIsThrottledAndItsLastPositionFollows)
{
    test::Recorder laser(*area, RCToolBarEvent::LASER_PEN);
    palette->chooseTool(palette->selection_button);
    Clock::advance(1s);

    moveTo({150, 50});
    Clock::advance(150ms);
    moveTo({300, 100});
    Clock::advance(299ms);
    EXPECT_EQ(laser, std::vector<QString>{R"({"x":25,"y":12.5})"});
    Clock::advance(1ms);
    EXPECT_EQ(parseLaserMessage(laser.back()), QPointF(50, 25));

    moveTo({10, 10});
    area->setVisible(false);
    Clock::advance(1s);
    area->setVisible(true);
    palette->chooseTool(palette->brush_button);
    moveTo({20, 20});
    Clock::advance(1s);
    EXPECT_EQ(laser.size(), 2u) << "neither a hidden board nor the pen sends";

    palette->chooseTool(palette->selection_button);
    moveTo({30, 30});
    moveTo({40, 40});
    area->disable(true);
    Clock::advance(1s);
    EXPECT_EQ(laser.size(), 3u) << "a board that is disabled or released keeps its last position";
}

// A board that comes or moves under a pointer at rest, as after a click in a list over it or a turned page, is not
// pointed at: pupils must not get a dot where the sharer only clicked, which would stand there until she points. Qt
// gives such a board hovers of its own when it draws the next frame.
TEST_F(DrawingArea, OnlyAPointerThatMovesSendsTheLaser)
{
    test::Recorder laser(*area, RCToolBarEvent::LASER_PEN);
    palette->chooseTool(palette->selection_button);
    Clock::advance(1s);
    moveTo({150, 50});
    Clock::advance(1s);
    ASSERT_EQ(laser.size(), 1u);

    const auto drawAFrame = [this] {
        test::settle(50ms);
        ui.grab();
        test::settle(50ms);
        Clock::advance(1s);
    };
    area->setX(area->x() + 40);
    drawAFrame();
    EXPECT_EQ(laser.size(), 1u) << "the board moved under the pointer";
    press({110, 50});
    release({110, 50});
    area->setX(area->x() + 40);
    drawAFrame();
    EXPECT_EQ(laser.size(), 1u) << "the board moved under the pointer after a click";

    moveTo({120, 60});
    Clock::advance(1s);
    EXPECT_EQ(laser, (std::vector<QString>{R"({"x":25,"y":12.5})", R"({"x":20,"y":15})"}));

    moveTo({-30, 60});
    drawAFrame();
    area->setX(area->x() - 60);
    drawAFrame();
    EXPECT_EQ(laser.size(), 2u) << "the board moved under a pointer that had moved beside it";
}

// A panel over the board, a popup's for one, keeps the pointer: pupils must not see the dot follow it there.
TEST_F(DrawingArea, ThePointerOverAPanelAboveTheBoardMovesNoLaser)
{
    QQmlComponent component(&View::engine());
    component.setData("import Mirvala.Toolkit\nInputBarrier { x: 100; y: 100; width: 200; height: 200 }", {});
    const std::unique_ptr<QQuickItem> panel(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(panel) << component.errorString().toStdString();
    panel->setParentItem(area->parentItem());
    test::Recorder laser(*area, RCToolBarEvent::LASER_PEN);
    palette->chooseTool(palette->selection_button);
    Clock::advance(1s);

    moveTo({150, 50});
    moveTo({250, 150});
    Clock::advance(1s);
    EXPECT_EQ(laser.size(), 0u);

    moveTo({450, 50});
    Clock::advance(1s);
    EXPECT_EQ(laser, std::vector<QString>{R"({"x":75,"y":12.5})"});
}

TEST_F(DrawingArea, TheLaserDotShowsOnOneBoardAtATime)
{
    area->setLaserPenPosition({25, 50});
    EXPECT_GT(qRed(pixelOnScreen({153, 200})) - qBlue(pixelOnScreen({153, 200})), 200);

    RCDrawingArea other;
    other.setLaserPenPosition({1e308, -1e308});
    EXPECT_EQ(pixelOnScreen({153, 200}), 0xFFFFFFFF);
    EXPECT_FALSE(parseLaserMessage(R"({"x":"5"})"));
}

} // namespace
} // namespace mirvala
