/*
 * Plays whole lessons and checks which shared page each member ends up on as boards are opened,
 * picked, closed or missed. Phones are driven by tapping named items, while desktop members run in
 * the test's process and are sent frame events. Both sides are compared by tab id, and since one
 * member's change reaches another with a delay, comparisons across members mostly wait instead of
 * reading once.
 */
#include "support/TcpRelay.h"
#include "support/frame/BareFrame.h"
#include "support/ui/Lesson.h"
#include "support/ui/Ui.h"

namespace mirvala::test {
namespace {

class SharingList : public Lesson {
protected:
    // A value that is no number reads as 0, so callers that need a real page wait for an id above
    // 0.
    static int shownTab(Member& member)
    {
        return member.property("RCPopupUploadSharingWindow", "currentSharingID").toInt();
    }
};

TEST_F(SharingList, TheClassFollowsTheHostFromBoardToBoard)
{
    Member& host = enterHost();
    Member& anna = enterPupil("Anna");
    EXPECT_TRUE(anna.has("noSharing"));

    host.newWhiteboard();
    const int first = shownTab(host);
    host.newWhiteboard();
    const int second = shownTab(host);
    EXPECT_EVENTUALLY(shownTab(anna) == second && anna.has("RCWhiteBoard"));
    EXPECT_TRUE(host.has("RCMenuBarMobile"));
    EXPECT_FALSE(anna.has("RCMenuBarMobile"));

    host.openSharingList();
    host.screenshot("sharing-list");
    // Rows are addressed by title but members compared by id: picking Whiteboard1 must bring Anna
    // back from `second` to `first`.
    host.tap("sharingRow:Whiteboard1/sharingItem");
    EXPECT_EVENTUALLY(shownTab(anna) == first);
    EXPECT_EVENTUALLY(!host.has("sharingList"));

    // Ben was not there for the switch, so he can only learn of `first` from what the class holds
    // for newcomers.
    Member& late = enterPupil("Ben");
    EXPECT_EVENTUALLY(shownTab(late) == first && late.has("RCWhiteBoard"));
    late.openSharingList();
    EXPECT_FALSE(late.has("sharingList")) << "a pupil's title opens nothing";
}

TEST_F(SharingList, DeletingAsksFirstAndNumbersAreNotUsedAgain)
{
    Member& host = enterHost();
    Member& anna = enterPupil("Anna");
    host.newWhiteboard();
    anna.waitFor("RCWhiteBoard");

    host.openSharingList();
    host.tap("sharingRow/closeBtn");
    host.tap("cancelBtn");
    EXPECT_EQ(host.count("sharingRow"), 1);
    host.tap("sharingRow/closeBtn");
    host.tap("okBtn");
    EXPECT_EVENTUALLY(!host.has("sharingRow"));
    EXPECT_EVENTUALLY(anna.has("noSharing") && !anna.has("RCWhiteBoard"));

    host.tap("upBoardBtn");
    anna.waitFor("RCWhiteBoard");
    host.openSharingList();
    // One board is open, yet it is number 2: numbering by the count of open boards would give
    // Whiteboard1 again.
    EXPECT_EQ(host.texts("sharingRow"), QStringList{"Whiteboard2"});
}

// The board left on the host's screen becomes the class's: a pupil who comes later is shown it too.
TEST_F(SharingList, DeletingTheBoardOnViewMovesTheClassToTheOneLeft)
{
    Member& host = enterHost();
    Member& anna = enterPupil("Anna");
    host.newWhiteboard();
    const int first = shownTab(host);
    host.newWhiteboard();
    // The last condition matters: while both phones still show the first board, their ids are
    // equal too.
    ASSERT_EVENTUALLY(shownTab(anna) == shownTab(host) && shownTab(host) != first);

    host.openSharingList();
    host.tap("sharingRow:Whiteboard2/closeBtn");
    host.tap("okBtn");
    ASSERT_EVENTUALLY(host.count("sharingRow") == 1);
    EXPECT_EQ(shownTab(host), first);
    EXPECT_EVENTUALLY(shownTab(anna) == first && anna.has("RCWhiteBoard"));

    Member& late = enterPupil("Ben");
    EXPECT_EVENTUALLY(shownTab(late) == first && late.has("RCWhiteBoard"));
    EXPECT_FALSE(late.has("noSharing"));
}

// A board closed by someone else behind the page the class is shown leaves the class on that page, though the host's
// phone, which shows no web pages, still had the board before it.
TEST_F(SharingList, ABoardClosedFromADesktopBehindAWebPageLeavesTheClassOnThePage)
{
    Member& host = enterHost();
    host.newWhiteboard();
    host.newWhiteboard();
    const int second = shownTab(host);

    Ui ui("desktop");
    auto& paul = ui.show<BareFrame>();
    paul.join(servers, UserType::Presenter, "Paul");
    ASSERT_EVENTUALLY(paul.currentTabID() == second);
    paul.send(RCMainFrameEvent::NEW_BROWSER_PAGE);
    ASSERT_EVENTUALLY(paul.currentTabID() != second && paul.currentTabID() > 0);
    const int page = paul.currentTabID();
    ASSERT_EVENTUALLY(shownTab(host) == page);

    paul.send(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE, {second});
    host.openSharingList();
    // Two boards less the closed one make 1; the web page gets no row here.
    ASSERT_EVENTUALLY(host.count("sharingRow") == 1);
    Member& late = enterPupil("Ben");
    // Waits only for some page, so that the plain comparison below judges the first one Ben is
    // given.
    ASSERT_EVENTUALLY(shownTab(late) > 0);
    EXPECT_EQ(shownTab(late), page);
    EXPECT_EQ(paul.currentTabID(), page);
}

TEST_F(SharingList, APhoneShowsWhatADesktopHostOpens)
{
    Ui ui("desktop");
    auto& host = ui.show<BareFrame>();
    host.join(servers, UserType::Host, "Teacher");
    Member& anna = enterPupil("Anna");

    host.send(RCMainFrameEvent::NEW_WHITEBOARD_PAGE);
    ASSERT_EVENTUALLY(host.shown());
    EXPECT_EVENTUALLY(shownTab(anna) == host.currentTabID());
    anna.showTitleBar();
    EXPECT_TRUE(anna.shows("Whiteboard", "titleBar"));
}

// A board closed while a pupil's link is down is gone from the pupil's groups once the link is back.
TEST_F(SharingList, ABoardClosedWhileALinkIsDownIsGoneWhenItIsBack)
{
    Member& host = enterHost();
    TcpRelay annasLine{servers.conferences().port()};
    // Must come before Anna enters, so that her link alone runs through the relay; the
    // `pop_back()` after it relies on this parameter being the last in the list.
    demoClass().setParameter("serverPort", QString::number(annasLine.port()));
    Member& anna = enterPupil("Anna");
    demoClass().parameters.pop_back();
    host.newWhiteboard();
    const int first = shownTab(host);
    host.newWhiteboard();
    const int second = shownTab(host);
    // Anna must hold both boards first, or the absence of the second at the end would prove
    // nothing.
    ASSERT_EVENTUALLY(anna.call("sharingTabs")["tabs"].toArray().size() == 2 && shownTab(anna) == second);

    // Refusing comes before the cut, so that no new connection slips in between and brings the
    // deletion to her.
    annasLine.setRefusing(true);
    annasLine.cut();
    host.openSharingList();
    host.tap("sharingRow:Whiteboard2/closeBtn");
    host.tap("okBtn");
    ASSERT_EVENTUALLY(host.count("sharingRow") == 1);
    host.back();
    host.finishEffects();

    annasLine.setRefusing(false);
    // Opened after the cut, this board has an id that Anna can only know once she is connected
    // again.
    host.newWhiteboard();
    const int third = shownTab(host);
    EXPECT_TRUE(waitUntil(
        [&] {
            // Each poll also moves Anna's clock on, so that waits timed by it pass sooner.
            anna.advanceClock(1s);
            return shownTab(anna) == third;
        },
        60s))
        << "Anna is not back";
    QStringList held;
    // The id is the text before the first space: "7 x" gives "7".
    for (const QJsonValue tab : anna.call("sharingTabs")["tabs"].toArray())
        held << tab.toString().section(' ', 0, 0);
    // Both lists are sorted as text, so the order of the tabs does not count.
    held.sort();
    QStringList open{QString::number(first), QString::number(third)};
    open.sort();
    EXPECT_EQ(held, open);
}

} // namespace
} // namespace mirvala::test
