// Whiteboards among phones: the pen and the clear button of the annotation menu.
#include "BoardPictures.h"
#include "support/ui/Lesson.h"

namespace mirvala {
namespace {

using test::Member;
using test::Pointer;

constexpr QRgb RED = 0xFF0000;
constexpr QPointF UPPER{0.4, 0.4};
constexpr QPointF LOWER{0.4, 0.7};

void strokeThrough(Member& client, QPointF point)
{
    client.waitFor("canvas");
    const QPointF step(0.1, 0.05);
    client.drag(BOARD, {point - step, point, point + step}, Pointer::Finger);
}

class WhiteboardPhone : public test::Lesson {
protected:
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

    EXPECT_EVENTUALLY(showsColor(pupil, UPPER, RED));
    EXPECT_FALSE(showsColor(pupil, LOWER, RED) || showsColor(host, LOWER, RED));
    host.screenshot("whiteboard-phone");

    host.tap("switchScreen");
    strokeThrough(host, LOWER);
    EXPECT_EVENTUALLY(showsColor(pupil, LOWER, RED));
    host.screenshot("whiteboard-landscape");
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
