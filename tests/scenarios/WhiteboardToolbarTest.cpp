// A teacher with the full toolbar, and a pupil whose phone has a board of another size and shape.
#include "BoardPictures.h"
#include "foundation/Config.h"
#include "meeting/facade/ApplicationFacade.h"
#include "meeting/facade/Notifications.h"
#include "support/TcpRelay.h"
#include "support/frame/BareFrame.h"
#include "support/ui/Lesson.h"
#include "support/ui/Ui.h"

#include <functional>

namespace mirvala {
namespace {

constexpr QRgb WHITE = 0xFFFFFF;
constexpr QRgb RED = 0xFF0000;
// A HALF colour is the tool's colour mixed equally with what lies beneath: green over white gives
// (0x27 + 0xFF) / 2 = 0x93 in the red channel, so one pixel tells which mark covers which.
constexpr QRgb HALF_RED = 0xFF8080;
constexpr QRgb HALF_YELLOW = 0xFFFF80;
constexpr QRgb HALF_YELLOW_ON_RED = 0xFF8000;
constexpr QRgb GREEN = 0x27AE60;
constexpr QRgb HALF_GREEN = 0x93D7B0;
constexpr QRgb HALF_GREEN_ON_RED = 0x935730;

class WhiteboardToolbar : public test::Lesson {
protected:
    WhiteboardToolbar()
    {
        // The toolbar's height is added so that the board itself measures 1000 by 625, as the
        // saved picture must.
        frame.setSize({1000, 625.0 + Config::ToolBarHeight()});
        frame.join(servers, UserType::Host, "Teacher");
        frame.send(RCMainFrameEvent::NEW_WHITEBOARD_PAGE);
        teacher.waitFor("canvas");
        choose("rect_collection", "rect_button");
    }

    // The pointer first goes to the board, so that it enters the menu anew even when the last
    // entry came from the same one.
    void choose(const QString& menu, const QString& entry)
    {
        teacher.hover(BOARD, {0.9, 0.9});
        teacher.hover(menu);
        teacher.tap(entry);
    }

    void draw(const QList<QPointF>& track) { teacher.drag(BOARD, track); }

    /// Both boards come to show the colour there.
    void expectBoth(QPointF point, QRgb color)
    {
        SCOPED_TRACE(testing::Message() << "at " << point.x() << ", " << point.y() << ": " << std::hex << color);
        // The teacher's board must show the mark without waiting; the pupil's hears of it over the
        // connection and gets time.
        EXPECT_TRUE(showsColor(teacher, point, color));
        EXPECT_EVENTUALLY(showsColor(pupil, point, color));
    }

    // These are initialised in this order before the constructor's body: the pupil enters before
    // the teacher joins, and the frame needs the teacher's window to exist.
    test::Member& pupil = enterPupil("Anna");
    test::Ui teacher{"desktop"};
    test::BareFrame& frame = teacher.show<test::BareFrame>();
};

TEST_F(WhiteboardToolbar, EveryToolsMarkArrivesInItsPlaceColourAndOrder)
{
    choose("brush_collection", "brushSettingButton");
    teacher.tap("brush_size");
    teacher.tap("brush_size_4");
    teacher.tap("brush_button");
    draw({{0.1, 0.4}, {0.3, 0.4}, {0.3, 0.2}});
    choose("rect_collection", "rect_button");
    // The rectangle covers the stroke's level part from x = 0.2 on: (0.15, 0.4) must be bare red
    // and (0.25, 0.4) red under yellow.
    draw({{0.2, 0.3}, {0.5, 0.6}});
    choose("brush_collection", "highlightBrush_button");
    draw({{0.4, 0.7}, {0.4, 0.8}, {0.6, 0.8}});

    choose("rect_collection", "rectSettingButton");
    teacher.tap("color_fill2");
    choose("rect_collection", "eclipse_button");
    draw({{0.6, 0.2}, {0.9, 0.5}});
    teacher.tap("rect_collection");
    // A drag leftwards and without height must leave a mark too. Full GREEN at (0.4, 0.58), inside
    // the yellow rectangle, shows it opaque and on top.
    draw({{0.9, 0.58}, {0.1, 0.58}});

    teacher.tap("text_button");
    teacher.tap("font_cb");
    teacher.tap("font_cb_黑体");
    teacher.tap(BOARD, {0.65, 0.68});
    teacher.typeText("三角形");
    teacher.press(Qt::Key_Return);
    teacher.typeText("内角和");
    teacher.screenshot("whiteboard-desktop");
    teacher.tap(BOARD, {0.1, 0.9});

    expectBoth({0.15, 0.4}, RED);
    expectBoth({0.25, 0.4}, HALF_YELLOW_ON_RED);
    expectBoth({0.4, 0.5}, HALF_YELLOW);
    expectBoth({0.5, 0.8}, HALF_RED);
    expectBoth({0.75, 0.35}, HALF_GREEN);
    // Inside the dragged box but outside the ellipse, where a rectangle would show.
    expectBoth({0.61, 0.21}, WHITE);
    expectBoth({0.4, 0.58}, GREEN);

    // Characters keep their size in pixels, so only the box's corner is at the same fraction.
    for (test::Driver* client : std::initializer_list<test::Driver*>{&teacher, &pupil}) {
        const QSizeF board = client->bounds(BOARD).size();
        const auto showsCharacters = [&](int left, int top) {
            // Pixels become fractions of this client's own board: on the teacher's, 1000 wide,
            // left = 52 gives x = 0.65 + 0.052 = 0.702.
            const QRectF area(0.65 + left / board.width(), 0.65 + top / board.height(), 20 / board.width(),
                              20 / board.height());
            return hasColor(client->grab(BOARD), area, RED);
        };
        EXPECT_EVENTUALLY(showsCharacters(52, 10) && showsCharacters(52, 45));
        EXPECT_FALSE(showsCharacters(80, 10));
    }
    pupil.screenshot("whiteboard-pupil");
}

TEST_F(WhiteboardToolbar, OutlinedShapesLeaveWhatIsBeneathThemInSight)
{
    choose("brush_collection", "brush_button");
    // The stroke crosses both shapes drawn later. A filling would tint the white at y = 0.43 and
    // the red at y = 0.35.
    draw({{0.1, 0.35}, {0.9, 0.35}});
    choose("rect_collection", "outlined_rect_button");
    draw({{0.2, 0.2}, {0.45, 0.5}});
    choose("rect_collection", "outlined_eclipse_button");
    draw({{0.55, 0.2}, {0.85, 0.5}});

    for (const QPointF inside : {QPointF(0.3, 0.43), QPointF(0.7, 0.43)})
        expectBoth(inside, WHITE);
    for (const QPointF stroke : {QPointF(0.3, 0.35), QPointF(0.7, 0.35)})
        expectBoth(stroke, RED);
    for (const QPointF outline : {QPointF(0.2, 0.43), QPointF(0.33, 0.5), QPointF(0.7, 0.2), QPointF(0.85, 0.35)})
        expectBoth(outline, RED);

    // The filled ones still fill.
    choose("rect_collection", "rect_button");
    draw({{0.2, 0.6}, {0.45, 0.9}});
    expectBoth({0.3, 0.75}, HALF_YELLOW);
}

TEST_F(WhiteboardToolbar, AnOutlinedShapeGivenAFillTakesItAtTheChosenOpacity)
{
    choose("brush_collection", "brush_button");
    draw({{0.1, 0.35}, {0.9, 0.35}});
    choose("rect_collection", "outlined_rect_button");
    draw({{0.2, 0.2}, {0.45, 0.5}});
    teacher.tap("selection_button");
    // The frame encloses the rectangle while the stroke sticks out on both sides; the stroke must
    // stay red beneath the filling.
    draw({{0.15, 0.15}, {0.5, 0.55}});

    choose("rect_collection", "rectSettingButton");
    teacher.tap("color_fill2");
    expectBoth({0.3, 0.43}, HALF_GREEN);
    expectBoth({0.3, 0.35}, HALF_GREEN_ON_RED);
}

TEST_F(WhiteboardToolbar, SelectingDraggingRecolouringAndErasingFollowStepByStep)
{
    for (const double x : {0.1, 0.3, 0.5, 0.7})
        draw({{x, 0.1}, {x + 0.1, 0.3}});
    expectBoth({0.75, 0.2}, HALF_YELLOW);

    teacher.tap("selection_button");
    // The frame ends at x = 0.65, so it takes in the first three rectangles and leaves out the
    // fourth, which starts at 0.7 and must keep its place and colour.
    draw({{0.05, 0.05}, {0.65, 0.35}});
    // Dragging from inside the second rectangle moves the whole selection down by 0.5, from
    // between 0.1 and 0.3 to between 0.6 and 0.8.
    draw({{0.35, 0.2}, {0.35, 0.7}});
    teacher.screenshot("whiteboard-selection");
    for (const double x : {0.15, 0.38, 0.55}) {
        expectBoth({x, 0.75}, HALF_YELLOW);
        expectBoth({x, 0.2}, WHITE);
    }

    choose("rect_collection", "rectSettingButton");
    teacher.tap("color_fill2");
    for (const double x : {0.15, 0.38, 0.55})
        expectBoth({x, 0.75}, HALF_GREEN);
    expectBoth({0.75, 0.2}, HALF_YELLOW);

    // The lower edges were at 0.8, so green at 0.83 proves a move: the six steps must add up to
    // more than 0.03 of 625 pixels, about 19.
    for (int nudge = 0; nudge < 6; ++nudge)
        teacher.press(Qt::Key_Down, Qt::ShiftModifier);
    expectBoth({0.15, 0.83}, HALF_GREEN);
    teacher.press(Qt::Key_Delete);
    expectBoth({0.15, 0.75}, WHITE);

    teacher.tap("delete_button");
    teacher.tap(BOARD, {0.75, 0.2});
    expectBoth({0.75, 0.2}, WHITE);
}

TEST_F(WhiteboardToolbar, ChangesLeaveTogetherAfterTheFirstAndAtOnceWhenARecordingStarts)
{
    Clock::setFrozen(true);
    draw({{0.1, 0.1}, {0.2, 0.3}});
    // The wait runs from the first change, and the second does not start it anew: 199 ms + 1 ms
    // sends both. Were it restarted, the second would not leave before 399 ms.
    Clock::advance(199ms);
    draw({{0.3, 0.1}, {0.4, 0.3}});
    EXPECT_FALSE(showsColor(pupil, {0.15, 0.2}, HALF_YELLOW));
    Clock::advance(1ms);
    expectBoth({0.35, 0.2}, HALF_YELLOW);

    draw({{0.5, 0.1}, {0.6, 0.3}});
    // The clock stands still here, so it is this notification and not the end of a wait that sends
    // the third rectangle.
    ApplicationFacade::getInstance().send(notify::INIT_RECORD_DATA);
    expectBoth({0.55, 0.2}, HALF_YELLOW);
}

// A teacher and a presenting pupil draw on one board at once, while the pupil's class waits for the teacher's video.
// The pupil's drawing holds the whole board, so it must go out over the teacher's stroke that waits here: sent without
// it, it would take that stroke off every board.
class WhiteboardHeldForTheVideo : public test::Lesson {};

TEST_F(WhiteboardHeldForTheVideo, APupilWhoDrawsAsTheTeacherDoesKeepsTheTeachersStroke)
{
    test::Member& host = enterHost();
    host.newWhiteboard();
    host.tap("calloutMenu");
    host.tap("calloutMenu");
    test::Ui presenter{"desktop"};
    auto& frame = presenter.show<test::BareFrame>();
    frame.setSize({1000, 625.0 + Config::ToolBarHeight()});
    frame.join(servers, UserType::Attendee, "Pia", [] { config().userRole = "presenter"; });
    presenter.waitFor("canvas");
    presenter.hover(BOARD, {0.9, 0.9});
    presenter.tap("brush_collection");
    // As while the teacher's camera plays.
    config().syncDataMedia = true;
    config().bufferLength = 1;

    constexpr QPointF TEACHERS{0.3, 0.3}, PUPILS{0.6, 0.7};
    host.drag(BOARD, {TEACHERS - QPointF(0.1, 0.05), TEACHERS, TEACHERS + QPointF(0.1, 0.05)}, test::Pointer::Finger);
    // The pause lets the teacher's stroke reach the pupil's side and wait there before the pupil
    // begins to draw.
    test::settle(400ms);
    presenter.drag(BOARD, {PUPILS - QPointF(0.1, 0.05), PUPILS, PUPILS + QPointF(0.1, 0.05)});

    EXPECT_EVENTUALLY(showsColor(host, PUPILS, RED) && showsColor(presenter, TEACHERS, RED));
    // A board sent later could still take off a stroke that has already been seen, so both are
    // looked at again after a while.
    test::settle(1500ms);
    for (const QPointF point : {TEACHERS, PUPILS}) {
        EXPECT_TRUE(showsColor(host, point, RED)) << point.x();
        EXPECT_TRUE(showsColor(presenter, point, RED)) << point.x();
    }
}

TEST_F(WhiteboardToolbar, TheLaserDotFollowsThePointer)
{
    pupil.waitFor("canvas");
    teacher.tap("selection_button");
    for (const QPointF point : {QPointF(0.2, 0.8), QPointF(0.7, 0.4)}) {
        teacher.hover(BOARD, point);
        EXPECT_EVENTUALLY(showsColor(pupil, point, RED));
    }
    EXPECT_FALSE(showsColor(pupil, {0.2, 0.8}, RED));
    EXPECT_FALSE(teacher.has("laserPen"));
}

// Nobody can take away a dot whose teacher has gone: it would stand over the board for the rest of the class.
TEST_F(WhiteboardToolbar, TheLaserDotGoesWithTheTeacherWhoHeldIt)
{
    test::Member& ben = enterPupil("Ben");
    pupil.waitFor("canvas");
    teacher.tap("selection_button");
    teacher.hover(BOARD, {0.7, 0.4});
    ASSERT_EVENTUALLY(showsColor(pupil, {0.7, 0.4}, RED));

    ben.leave();
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    test::settle(1500ms);
    EXPECT_TRUE(showsColor(pupil, {0.7, 0.4}, RED)) << "another's leaving leaves the dot";

    frame.logout();
    EXPECT_EVENTUALLY(!showsColor(pupil, {0.7, 0.4}, RED));
    // The board must still be there and white at that point, since a board that vanished whole
    // would have taken the red away too.
    EXPECT_TRUE(pupil.has("RCWhiteBoard"));
    EXPECT_TRUE(showsColor(pupil, {0.7, 0.4}, WHITE));
}

// A pupil whose link drops hears of nobody leaving meanwhile. The class she comes back to says who is still there: the
// dot of a teacher who stayed stays, and that of one who has gone goes.
TEST_F(WhiteboardToolbar, AfterALostLinkTheDotStaysOnlyWhileItsTeacherIsInTheClass)
{
    test::TcpRelay line(servers.conferences().port());
    // Ben alone enters through the relay, so that cutting it leaves the others connected. Once he
    // is in, the parameter is taken out again from the end of the list.
    demoClass().setParameter("serverPort", QString::number(line.port()));
    test::Member& ben = enterPupil("Ben");
    demoClass().parameters.pop_back();
    ben.waitFor("canvas");
    teacher.tap("selection_button");
    teacher.hover(BOARD, {0.7, 0.4});
    ASSERT_EVENTUALLY(showsColor(ben, {0.7, 0.4}, RED));

    const auto awayWhile = [&](const std::function<void()>& meanwhile, int staying) {
        // Refusing comes before cutting, so that no new link slips in between. A count of two then
        // shows that Ben's loss has been noticed.
        line.setRefusing(true);
        line.cut();
        EXPECT_EVENTUALLY(conference().memberCount() == 2);
        meanwhile();
        EXPECT_EVENTUALLY(conference().memberCount() == staying);
        line.setRefusing(false);
        // Each check that finds Ben still away moves his clock on by 5 s, so that his next attempt
        // comes sooner; the comma makes that check count as failed, and the polling goes on.
        EXPECT_EVENTUALLY(conference().memberCount() == staying + 1 || (ben.advanceClock(5s), false));
        test::settle(1500ms);
    };
    awayWhile([] {}, 2);
    EXPECT_TRUE(showsColor(ben, {0.7, 0.4}, RED)) << "the teacher is still there";

    awayWhile([&] { frame.logout(); }, 1);
    EXPECT_EVENTUALLY(!showsColor(ben, {0.7, 0.4}, RED));
    EXPECT_TRUE(showsColor(ben, {0.7, 0.4}, WHITE));
}

TEST_F(WhiteboardToolbar, SavingGivesAWhiteBackedPictureWithoutSelectionMarks)
{
    choose("rect_collection", "rectSettingButton");
    teacher.tap("color_fill2");
    draw({{0.2, 0.2}, {0.4, 0.4}});
    teacher.tap("selection_button");
    teacher.tap(BOARD, {0.3, 0.3});
    const QRectF everywhere(0, 0, 1, 1);
    const QRgb selectionMark = 0xFF6060;
    // Seen before saving, the mark proves that there was one to leave out; otherwise the last
    // check could pass for nothing.
    ASSERT_TRUE(hasColor(teacher.grab(BOARD), everywhere, selectionMark));

    const QString path = test::scratchPath("board.png");
    teacher.willChooseFile(path);
    teacher.tap("new_save_button");
    ASSERT_EVENTUALLY(QFile::exists(path));

    const QImage saved(path, "PNG");
    EXPECT_EQ(saved.size(), QSize(1000, 625));
    // The alpha of 0xFF tells painted white from a transparent background.
    EXPECT_EQ(saved.pixel(0, 0), 0xFFFFFFFF);
    EXPECT_TRUE(hasColor(saved, around({0.3, 0.3}), HALF_GREEN));
    EXPECT_FALSE(hasColor(saved, everywhere, selectionMark));
}

TEST_F(WhiteboardToolbar, TheNewButtonOpensAnotherBoardForEverybody)
{
    draw({{0.2, 0.2}, {0.4, 0.4}});
    // The pupil must have this rectangle before the new board opens, or the white expected below
    // would show on an untouched board too.
    expectBoth({0.3, 0.3}, HALF_YELLOW);
    teacher.tap("new_open_button");
    EXPECT_EVENTUALLY(showsColor(pupil, {0.3, 0.3}, WHITE));
}

} // namespace
} // namespace mirvala
