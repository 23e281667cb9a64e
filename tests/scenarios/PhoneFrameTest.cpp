/*
 * Drives the phone layout of a classroom through simulated members, checking when the title bar
 * comes and goes, what the back key closes, when a lost Wi-Fi is reported and how a shared board
 * fills the turned screen. Members come from the Lesson fixture, and the tests act on them by item
 * name with taps, touches and a clock they advance by hand. The bar hides about five seconds after
 * it came, so a 6s advance stands for a user who waits it out. Effects have to be finished before
 * a result is read, except where a test looks at the bar in mid-movement.
 */
#include "classroom/documents/SampleFiles.h"
#include "runtime/Texts.h"
#include "support/Environment.h"
#include "support/ui/Lesson.h"

namespace mirvala::test {
namespace {

using PhoneFrame = Lesson;

/// The host shares a picture from the sharing list, as a phone user picks one.
void sharePicture(Member& host)
{
    // The file is named before selectImgBtn is tapped, so the choice is ready when the picker asks
    // for it.
    host.willChooseFile(writeScratchFile("leaf.png", pictureFile(0x00C000, {400, 300})));
    host.openSharingList();
    host.tap("upPicBtn");
    host.finishEffects();
    host.tap("selectImgBtn");
    // Returning once the picture is on screen lets callers tap it or time the bar straight away.
    host.waitFor("RCDocSharingMobile");
}

TEST_F(PhoneFrame, TheTitleBarHidesAndComesBackOnlyForATapInItsZone)
{
    Member& anna = enterPupil("Anna");
    // Points are written for a 720 by 1280 screen and turned into fractions of the workspace:
    // {200, 95} becomes about {0.278, 0.074}.
    const auto showsAfterTapAt = [&](QPointF point) {
        anna.tap("workspace", {point.x() / 720, point.y() / 1280});
        anna.finishEffects();
        return anna.has("titleBar");
    };

    EXPECT_FALSE(anna.has("titleBar"));
    // The four taps build on each other and bracket the zone's edges. At x 200 the edge lies
    // between y 95 and 105; at y 400 it lies between x 360 and 390. The bar is up when 360 is
    // tapped, so that tap sends it away, and the tap at 390 has to bring it back.
    EXPECT_FALSE(showsAfterTapAt({200, 105}));
    EXPECT_TRUE(showsAfterTapAt({200, 95}));
    EXPECT_FALSE(showsAfterTapAt({360, 400}));
    EXPECT_TRUE(showsAfterTapAt({390, 400}));
    anna.advanceClock(6s);
    EXPECT_FALSE(anna.has("titleBar"));
}

// A second tap, or a tap at the title before the bar is all there, falls below the coming bar. It must not send the bar
// away again; the user who tapped twice for it keeps it until the next tap.
TEST_F(PhoneFrame, ATapWhileTheTitleBarComesInLeavesItComing)
{
    Member& host = enterHost();
    ASSERT_FALSE(host.has("titleBar"));
    host.tap("workspace", {0.3, 0.04});
    host.advanceClock(100ms);
    // The next tap lands at height 95. The bar's lower edge must still be above that, or the tap
    // would hit the bar itself instead of the workspace below it.
    ASSERT_LT(host.bounds("titleBar").bottom(), 95);
    host.tap("workspace", {0.5, 95.0 / 1280});
    host.finishEffects();
    ASSERT_TRUE(host.has("titleBar"));
    host.advanceClock(6s);
    // Six seconds would have hidden an ordinary bar; after the second tap it stays.
    EXPECT_TRUE(host.has("titleBar"));
    host.tap("titleBar/title", {0.5, 0.5}, Pointer::Finger);
    host.finishEffects();
    EXPECT_TRUE(host.has("upBoardBtn"));
}

// The bar hides by itself five seconds after it came. It must not move away from a finger on its buttons: the finger
// would be let go below the button, and its tap would do nothing.
TEST_F(PhoneFrame, AFingerOnTheTitleBarsButtonsKeepsTheBarUntilItIsLetGo)
{
    // One way of holding a button, with the item whose appearance proves that the tap took effect.
    struct Case {
        const char* button;
        bool pressedAsTheBarLeaves; // else held from before, until after the bar would have left
        const char* opens;
    };
    Member& host = enterHost();
    for (const Case& each :
         {Case{"title", true, "upBoardBtn"}, Case{"quit", true, "hostercancel"}, Case{"title", false, "upBoardBtn"}}) {
        SCOPED_TRACE(testing::Message() << each.button << (each.pressedAsTheBarLeaves ? " as it leaves" : " held"));
        host.showTitleBar();
        const QRectF screen = host.bounds("workspace");
        const QRectF target = host.bounds(QString("titleBar/") + each.button);
        // A point 8 above the button's lower edge, as a fraction of the workspace. It is measured
        // with the bar at rest and stays fixed while the bar moves, so a bar sliding up soon
        // leaves it behind.
        const QPointF low((target.center().x() - screen.left()) / screen.width(),
                          (target.bottom() - 8 - screen.top()) / screen.height());
        if (each.pressedAsTheBarLeaves) {
            host.advanceClock(4500ms);
            // From 4.5s on, the clock creeps in 10ms steps to catch the bar just as it starts to
            // move. The limit of 100 steps, one more second, makes a bar that never leaves fail
            // the assertion below instead of looping forever.
            for (int step = 0; step < 100 && host.bounds("titleBar").top() >= screen.top(); ++step)
                host.advanceClock(10ms);
            ASSERT_LT(host.bounds("titleBar").top(), screen.top()) << "the bar has begun to leave";
            ASSERT_GT(host.bounds("titleBar").bottom(), target.bottom() - 8) << "and still lies under the finger";
            host.touch("workspace", {{{1, Finger::Down, low}}});
            host.advanceClock(150ms);
        } else {
            // The finger goes down at 4s and up at 6s, so the moment of hiding at five seconds
            // falls within the hold.
            host.advanceClock(4s);
            host.touch("workspace", {{{1, Finger::Down, low}}});
            host.advanceClock(2s);
        }
        host.touch("workspace", {{{1, Finger::Up, low}}});
        host.finishEffects();
        EXPECT_TRUE(host.has(each.opens));
        // The same host serves all three cases, so whatever the button opened is closed again and
        // the bar must be gone before the next round.
        if (host.has("upBoardBtn"))
            host.tap("titleBar/title");
        if (host.has("hostercancel"))
            host.tap("hostercancel");
        host.finishEffects();
        host.advanceClock(6s);
        EXPECT_FALSE(host.has("titleBar")) << "the bar hides again by itself";
    }
}

TEST_F(PhoneFrame, ThePenKeepsTheTitleBarAway)
{
    Member& host = enterHost();
    host.newWhiteboard();
    for (int dot = 0; dot < 2; ++dot) {
        host.tap("RCWhiteBoard");
        host.finishEffects();
        EXPECT_FALSE(host.has("titleBar"));
    }
    // Tapping calloutMenu puts the pen away; the same tap on the board then brings the bar instead
    // of drawing.
    host.tap("calloutMenu");
    host.tap("RCWhiteBoard");
    host.waitFor("titleBar");
}

// The list holds the bar while it is open; whichever way the list goes, the bar goes on hiding by itself.
TEST_F(PhoneFrame, TheTitleBarHidesAgainAfterAChoiceInTheSharingList)
{
    Member& host = enterHost();
    // Also false when the bar is not there to begin with, so a pass means that it was up after the
    // choice and then left.
    const auto hidesByItself = [&host] {
        host.finishEffects();
        if (!host.has("titleBar"))
            return false;
        host.advanceClock(6s);
        host.finishEffects();
        return !host.has("titleBar");
    };

    host.openSharingList();
    host.tap("upBoardBtn");
    EXPECT_TRUE(hidesByItself()) << "after a new whiteboard";

    host.newWhiteboard();
    host.openSharingList();
    host.tap("sharingRow:Whiteboard1/sharingItem");
    EXPECT_TRUE(hidesByItself()) << "after a row was chosen";

    sharePicture(host);
    EXPECT_TRUE(hidesByItself()) << "after a picture was chosen";

    host.openSharingList();
    host.tap("titleBar/title");
    EXPECT_TRUE(hidesByItself()) << "after the title closed the list";
}

TEST_F(PhoneFrame, AnIphoneWarnsOfALostWifiUntilItReturnsOrTheWarningIsDismissed)
{
    Member& anna = enterPupil("Anna", {"--device=iphone"});
    const QString warning = localized("wifiAlert");
    // Setting the state it already has is allowed: the last call for Anna repeats false to show
    // that the warning stays away while the Wi-Fi is still lost.
    const auto warnsAfterAWhile = [&](bool wifi) {
        anna.setWifi(wifi);
        anna.advanceClock(3s);
        settle(100ms);
        return anna.shows(warning);
    };

    EXPECT_TRUE(warnsAfterAWhile(false));
    anna.screenshot("wifi-lost");
    EXPECT_FALSE(warnsAfterAWhile(true));
    EXPECT_TRUE(warnsAfterAWhile(false));
    anna.tap("RCPopupNoticeAlert/cancel");
    EXPECT_FALSE(warnsAfterAWhile(false)) << "a dismissed warning does not come back";
    EXPECT_TRUE(anna.isInClass());

    Member& bert = enterPupil("Bert");
    bert.setWifi(false);
    // Twice the wait that was enough for the warning on the iPhone, so its absence is not a matter
    // of looking too early.
    bert.advanceClock(6s);
    settle(100ms);
    EXPECT_FALSE(bert.shows(warning)) << "only iOS watches the Wi-Fi";
}

TEST_F(PhoneFrame, TheBackKeyShutsWhatLiesOverTheClassBeforeItAsksToLeave)
{
    Member& host = enterHost();
    Member& anna = enterPupil("Anna");
    host.tap("userTab");
    host.tap("list/row:Anna/downIcon");
    host.waitFor("RCPopupOperateUsersWindow/remove");
    host.back();
    EXPECT_FALSE(host.has("RCPopupOperateUsersWindow/remove"));
    EXPECT_FALSE(host.has("quitArea"));

    host.openSharingList();
    host.waitFor("upBoardBtn");
    host.back();
    host.finishEffects();
    EXPECT_FALSE(host.has("upBoardBtn"));
    EXPECT_FALSE(host.has("quitArea"));

    anna.tap("userTab");
    anna.tap("list/row:Anna(me)/downIcon");
    anna.tap("RCPopupOperateUsersWindow/hostApply");
    anna.waitFor("passwordInput");
    anna.back();
    EXPECT_FALSE(anna.has("passwordInput"));
    EXPECT_FALSE(anna.has("quitArea"));

    // With nothing left open, the first press asks whether to leave. The second must neither stack
    // another question nor take the member out of the class.
    for (Member* member : {&host, &anna}) {
        member->back();
        member->waitFor("quitArea");
        member->back();
        EXPECT_EQ(member->count("quitArea"), 1);
        EXPECT_TRUE(member->isInClass());
    }
}

// A picture lies in its own gesture area inside the group's. One tap on it, turned, must reach the title bar once: a
// second delivery would read as a tap for a bar still coming, and hold the bar there until the next tap.
TEST_F(PhoneFrame, OneTapOnATurnedPictureBringsTheTitleBarForAWhile)
{
    for (const char* device : {"phone", "pad", "iphone"}) {
        SCOPED_TRACE(device);
        const QStringList options{QString("--device=") + device};
        Member& host = enterHost(options);
        sharePicture(host);
        // Sharing leaves the bar up for a while; it has to be gone first, since a tap with the bar
        // showing could send it away.
        host.advanceClock(6s);
        if (host.has("calloutMenu"))
            host.tap("calloutMenu"); // the pen away, so that taps reach the bar
        Member& anna = enterPupil(QString("Anna ") + device, options);
        anna.waitFor("RCDocSharingMobile");
        for (const Pointer pointer : {Pointer::Mouse, Pointer::Finger}) {
            for (Member* member : {&anna, &host}) {
                SCOPED_TRACE(testing::Message() << (member == &host ? "host" : "pupil")
                                                << (pointer == Pointer::Mouse ? " by mouse" : " by finger"));
                member->tap("switchScreen");
                member->finishEffects();
                ASSERT_FALSE(member->has("titleBar"));
                member->tap("RCDocSharingMobile", {0.5, 0.5}, pointer);
                member->finishEffects();
                EXPECT_TRUE(member->has("titleBar"));
                // A tap delivered twice would hold the bar past these six seconds, so the check
                // after them is what reveals it.
                member->advanceClock(6s);
                member->finishEffects();
                EXPECT_FALSE(member->has("titleBar")) << "the bar hides again by itself";
                // Turns the screen back, so that the switchScreen tap of the next round turns it
                // again.
                member->tap("switchScreen");
                member->finishEffects();
            }
        }
        anna.leave();
        host.leave();
    }
}

struct Look {
    const char* device;
    const char* language;
};

class PhoneFrameLook : public Lesson, public testing::WithParamInterface<Look> {};

TEST_P(PhoneFrameLook, SharingFillsTheTurnedScreenAndComesBack)
{
    const auto [device, language] = GetParam();
    Member& host = enterHost({QString("--device=") + device, QString("--language=") + language});
    // The prefix is built once, in the capture: phone and en_US give "frame-phone-en_US-1-empty"
    // for the first picture.
    const auto screenshot = [&, prefix = QString("frame-%1-%2-").arg(device, language)](const char* name) {
        host.screenshot(prefix + name);
    };
    host.showTitleBar();
    screenshot("1-empty");
    // The tab area wears the one look that every edition's phone frame gives it.
    EXPECT_EQ(host.property("tabViewArea", "skin").toString(), "P2P/RightPanelTabGroupBgSkin");
    host.newWhiteboard();
    host.drag("RCWhiteBoard", {{0.2, 0.7}, {0.5, 0.3}, {0.7, 0.7}});
    host.tap("userTab");
    host.showTitleBar();
    screenshot("2-board");
    host.openSharingList();
    screenshot("3-list");
    host.tap("titleBar/title");
    host.finishEffects();

    // Both rectangles are taken upright, before the turn: one is what the turned board must fill,
    // the other what it must return to.
    const QRectF screen = host.bounds("workspace");
    const QRectF portrait = host.bounds("whiteboardGroup");
    EXPECT_EQ(portrait.bottom(), host.bounds("MobileTabArea").top());
    host.tap("switchScreen");
    // Compared in whole units, so that small fractions left by the rotation do not count.
    EXPECT_EQ(host.bounds("whiteboardGroup").toRect(), screen.toRect());
    EXPECT_FALSE(host.has("chatTab"));
    host.showTitleBar();
    screenshot("4-turned");

    host.tap("titleBar/quit");
    // The question to leave turns with the screen.
    EXPECT_EQ(host.property("quitArea", "rotation"), 90);
    screenshot("5-exit");
    host.tap("hostercancel");

    host.tap("switchScreen");
    host.finishEffects();
    EXPECT_EQ(host.bounds("whiteboardGroup"), portrait);
    EXPECT_FALSE(host.has("titleBar"));
}

// The device alone names each instance, and GoogleTest needs these names unique and made of
// letters, digits or underscores. A second Look for "pad" in another language would clash unless
// the language joined the name.
INSTANTIATE_TEST_SUITE_P(Devices, PhoneFrameLook,
                         testing::Values(Look{"phone", "en_US"}, Look{"pad", "en_US"}, Look{"iphone", "zh_CN"}),
                         [](const auto& info) { return info.param.device; });

} // namespace
} // namespace mirvala::test
