// Whiteboards among phones: the pen and the clear button of the annotation menu.
#include "BoardPictures.h"
#include "support/ui/Lesson.h"

namespace mirvala {
namespace {

using test::Finger;
using test::Member;
using test::Pointer;

// Drives a host and a pupil through whiteboard scenarios by touch and judges the result by whether
// red shows at chosen points of the board. Strokes are made on one client and looked for on the
// other, so drawing and its delivery are tested together. Checks that depend on delivery poll, and
// the plain checks after them rely on that wait.
constexpr QRgb RED = 0xFF0000;
constexpr QPointF UPPER{0.4, 0.4};
constexpr QPointF LOWER{0.4, 0.7};

// Drags through the point from one step before to one step after: LOWER gives (0.3, 0.65) to (0.5,
// 0.75), well clear of the UPPER stroke.
void strokeThrough(Member& client, QPointF point)
{
    client.waitFor("canvas");
    const QPointF step(0.1, 0.05);
    client.drag(BOARD, {point - step, point, point + step}, Pointer::Finger);
}

class WhiteboardPhone : public test::Lesson {
protected:
    // Initialised for each test before its body runs, so the host is in the lesson before a pupil
    // enters.
    Member& host = enterHost();
};

TEST_F(WhiteboardPhone, TheHostsFingerDrawsWhileThePenIsOnAndAnAttendeesNever)
{
    Member& pupil = enterPupil("Anna", {"--device", "pad"});
    host.newWhiteboard();
    strokeThrough(pupil, LOWER);
    EXPECT_FALSE(pupil.has("calloutMenu"));
    EXPECT_FALSE(showsColor(pupil, LOWER, RED));

    host.tap("calloutMenu");
    EXPECT_FALSE(host.has("pen") || host.has("clean"));
    strokeThrough(host, LOWER);
    host.tap("calloutMenu");
    strokeThrough(host, UPPER);

    // Waiting for the last stroke first gives the earlier, unwanted ones time to show up before
    // LOWER is checked for absence.
    EXPECT_EVENTUALLY(showsColor(pupil, UPPER, RED));
    EXPECT_FALSE(showsColor(pupil, LOWER, RED) || showsColor(host, LOWER, RED));
    host.screenshot("whiteboard-phone");

    // LOWER is still bare here, so red there can come only from the stroke after the switch.
    host.tap("switchScreen");
    strokeThrough(host, LOWER);
    EXPECT_EVENTUALLY(showsColor(pupil, LOWER, RED));
    host.screenshot("whiteboard-landscape");
}

// A second finger that comes down while the first draws, and lifts after it, draws nothing and ends nothing.
TEST_F(WhiteboardPhone, ASecondFingerLeavesTheFirstOneDrawing)
{
    Member& pupil = enterPupil("Anna");
    host.newWhiteboard();
    host.waitFor("canvas");
    host.touch(BOARD, {{{1, Finger::Down, {0.2, 0.4}}},
                       {{1, Finger::Move, {0.3, 0.4}}, {2, Finger::Down, {0.2, 0.7}}},
                       {{1, Finger::Move, {0.4, 0.4}}, {2, Finger::Move, {0.3, 0.7}}},
                       {{1, Finger::Move, {0.5, 0.4}}, {2, Finger::Move, {0.4, 0.7}}},
                       {{1, Finger::Up, {0.5, 0.4}}, {2, Finger::Move, {0.5, 0.7}}},
                       {{2, Finger::Up, {0.5, 0.7}}}});
    EXPECT_EVENTUALLY(showsColor(pupil, {0.45, 0.4}, RED));
    for (const QPointF point : {QPointF(0.25, 0.4), QPointF(0.45, 0.4)})
        EXPECT_TRUE(showsColor(host, point, RED) && showsColor(pupil, point, RED));
    // The first point lies on the second finger's path; (0.3, 0.55) is midway between (0.2, 0.7)
    // and (0.4, 0.4), where a line wrongly joining the two fingers would pass.
    for (const QPointF point : {QPointF(0.35, 0.7), QPointF(0.3, 0.55)})
        EXPECT_FALSE(showsColor(host, point, RED) || showsColor(pupil, point, RED));
}

TEST_F(WhiteboardPhone, ALateJoinerGetsBothBoardsAndClearingTakesOnlyTheShownOne)
{
    const auto showBoard = [&](const QString& title) {
        host.openSharingList();
        host.tap("sharingRow:" + title);
        host.finishEffects();
    };

    host.newWhiteboard();
    strokeThrough(host, UPPER);
    host.newWhiteboard();
    strokeThrough(host, LOWER);

    // Ben enters after both strokes, so he must receive existing drawings, not live ones.
    Member& late = enterPupil("Ben");
    EXPECT_EVENTUALLY(showsColor(late, LOWER, RED));
    showBoard("Whiteboard1");
    EXPECT_EVENTUALLY(showsColor(late, UPPER, RED));
    EXPECT_FALSE(showsColor(late, LOWER, RED));

    host.tap("clean");
    EXPECT_EVENTUALLY(!showsColor(late, UPPER, RED));
    showBoard("Whiteboard2");
    EXPECT_TRUE(showsColor(host, LOWER, RED));
    EXPECT_EVENTUALLY(showsColor(late, LOWER, RED));
}

} // namespace
} // namespace mirvala
