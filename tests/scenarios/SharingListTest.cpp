#include "support/frame/BareFrame.h"
#include "support/ui/Lesson.h"
#include "support/ui/Ui.h"

namespace mirvala::test {
namespace {

class SharingList : public Lesson {
protected:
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
    host.tap("sharingRow:Whiteboard1/sharingItem");
    EXPECT_EVENTUALLY(shownTab(anna) == first);
    EXPECT_EVENTUALLY(!host.has("sharingList"));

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
    EXPECT_EQ(host.texts("sharingRow"), QStringList{"Whiteboard2"});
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

} // namespace
} // namespace mirvala::test
