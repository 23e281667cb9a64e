/*
 * Members leave a class or end it through the exit window, and the outcome is read both from their
 * screens and from the conference server's member count. Two tests stop that server first, since
 * the window's choices and what they achieve depend on the link. The server's state and the window
 * follow with a delay, so they are polled.
 */
#include "runtime/Texts.h"
#include "support/ui/Lesson.h"

namespace mirvala::test {
namespace {

using Leaving = Lesson;

TEST_F(Leaving, OnlyTheHostCanEndTheClassForEverybody)
{
    Member& host = enterHost();
    Member& presenter = enter(UserType::Presenter, "Paul");

    presenter.showTitleBar();
    presenter.tap("titleBar/quit");
    presenter.back();
    EXPECT_EQ(presenter.count("quitArea"), 1);
    EXPECT_FALSE(presenter.has("hosterend"));
    EXPECT_FALSE(presenter.has("quitDirect"));
    presenter.tap("studentExit/cancel");
    EXPECT_TRUE(presenter.isInClass());

    host.endClass();
    host.waitFor("LiveListView");
    presenter.waitFor("LiveListView");
    EXPECT_EVENTUALLY(conference().memberCount() == 0);
}

TEST_F(Leaving, AHostWhoOnlyLeavesLetsTheClassGoOn)
{
    Member& host = enterHost();
    Member& anna = enterPupil("Anna");
    host.newWhiteboard();

    host.leave();
    EXPECT_EVENTUALLY(conference().memberCount() == 1);
    anna.waitFor("RCWhiteBoard");

    // The participants' tab has a way out too.
    anna.tap("userTab");
    anna.tap("RCUserListMobile/logout");
    anna.waitFor("LiveListView");
    EXPECT_EVENTUALLY(conference().memberCount() == 0);
}

TEST_F(Leaving, WithTheLinkDownTheHostIsToldWhatFailsCanQuitAndStaysHost)
{
    Member& host = enterHost();
    servers.conferences().stop();
    // Polled, so it closes the window again after looking, by whichever cancel button is there;
    // the next try then starts from the class.
    const auto offersToQuit = [&] {
        host.back();
        const bool offers = host.has("hosterDirect");
        host.tap(host.has("hosterExit") ? "hostercancel" : "studentExit/cancel");
        return offers;
    };
    ASSERT_EVENTUALLY(offersToQuit());
    const QString failure = "RCPopupWindow:" + localized("SendFailedNetError");
    for (const char* button : {"upBoardBtn", "upPicBtn"}) {
        host.openSharingList();
        host.tap(button);
        if (QString(button) == "upPicBtn")
            host.tap("selectImgBtn");
        host.waitFor(failure);
        // Lets the message run out, so that the next round's wait cannot be met by the old one.
        host.advanceClock(3s);
    }
    host.back();
    host.tap("hosterend");
    host.waitFor(failure);
    EXPECT_TRUE(host.isInClass());
    host.back();
    host.tap("hosterDirect");
    EXPECT_TRUE(host.askedToQuit());

    ASSERT_TRUE(servers.conferences().restart());
    // A failed look moves the host's clock on by a second; the comma yields false, so only the
    // member count can end the wait.
    EXPECT_EVENTUALLY(conference().memberCount() == 1 || (host.advanceClock(1s), false));
    EXPECT_EVENTUALLY(!offersToQuit());
    host.newWhiteboard();
    host.endClass();
    host.waitFor("LiveListView");
}

TEST_F(Leaving, WithTheLinkDownAnIphoneOffersToLeaveTheClassButNotToQuit)
{
    Member& anna = enterPupil("Anna", {"--device=iphone"});
    servers.conferences().stop();
    const auto knowsItIsOffline = [&] {
        anna.back();
        const bool offline = anna.property("RCPopupExitClassWindow", "isOffline").toBool();
        // Once offline shows, the window stays open, because the checks and the tap below need it.
        if (!offline)
            anna.tap("studentExit/cancel");
        return offline;
    };
    ASSERT_EVENTUALLY(knowsItIsOffline());
    EXPECT_FALSE(anna.has("quitDirect"));

    anna.tap("studentExit/quit");
    anna.waitFor("LiveListView");
    EXPECT_FALSE(anna.askedToQuit());
}

} // namespace
} // namespace mirvala::test
