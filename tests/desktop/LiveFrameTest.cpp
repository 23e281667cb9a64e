// The live edition's frame: its fixed box in any window, the viewer's own animated swap of video and document, the
// answering bar in the box, and one current kind for the tabs that the class chooses.
#include "classroom/chat/RCChat.h"
#include "classroom/documents/RCDocSharing.h"
#include "classroom/frame/AppStartupCommand.h"
#include "classroom/quiz/FrameVotes.h"
#include "classroom/sharing/RCSharingGroupBase.h"
#include "classroom/video/groups/RCVideoGroupZivOr.h"
#include "classroom/video/groups/VideoBox.h"
#include "desktop/live/RCMainFrameLive.h"
#include "desktop/shell/DesktopShell.h"
#include "desktop/shell/MainFrameFactory.h"
#include "foundation/Config.h"
#include "meeting/proxies/MeetingProxy.h"
#include "support/LocalServers.h"
#include "support/ui/Ui.h"

namespace mirvala::test {
namespace {

// Drives RCMainFrameLive against local servers and reads its layout back from the items on the
// stage. All tests but the factory's begin with enter(), which takes the frame through launch,
// startup and login into the classroom; they then resize the window, tap the change button, or
// hand the frame votes, cameras and tabs. Animated places settle only as ui's clock is advanced,
// so a test advances it before it reads an end position. The ApplicationFacade is one shared
// instance, which the destructor clears so that no proxy carries over into the next test.
class LiveFrame : public testing::Test {
protected:
    // Runs before the members are destroyed, so the frame can still log out through a living ui
    // and servers. The frame is null in a test that never called enter(), and one that has already
    // left is not logged out twice.
    ~LiveFrame() override
    {
        if (frame && !frame->hasLeft())
            frame->send(RCMainFrameEvent::PRE_LOG_OUT);
        facade.clear();
    }
    // The order matters: the launch settings are applied before the frame is made, and startup
    // runs before the login view. A failed ASSERT in here returns from this helper only, not from
    // the test that called it.
    void enter(const QString& role, bool english = true)
    {
        DesktopShell::applyLaunch(
            servers.portal().launch(
                {.role = role, .userName = role, .customer = Config::customerLive, .english = english}),
            false);
        frame = &ui.show<RCMainFrameLive>();
        AppStartupCommand::startup(*frame);
        frame->showLoginView();
        ASSERT_EVENTUALLY(frame->screen() == "classroom");
        const QPointer meeting = facade.retrieveProxy<MeetingProxy>();
        // Reaching the classroom screen is not enough: the tests wait until the meeting also lists
        // the user's own node.
        ASSERT_EVENTUALLY(meeting && meeting->is_node_exit(config().nodeID));
    }
    /// A place in the box, from the item's place in the window.
    QRectF inBox(const QString& path)
    {
        // Only the origin moves, the size stays. In a 1440 x 900 window the box starts at (227,
        // 200), so an item at (893, 200) is reported at (666, 0).
        return ui.bounds(path).translated(-ui.bounds("mainBorderContainer").topLeft());
    }
    VideoBox& presenterBox() { return qobject_cast<RCVideoGroupZivOr*>(frame->video())->presenterVideo(); }

    // Members are destroyed in reverse order, so the ui goes before the servers it talks to.
    LocalServers servers;
    Ui ui{"desktop"};
    ApplicationFacade& facade = ApplicationFacade::getInstance();
    RCMainFrameLive* frame = nullptr;
};

TEST_F(LiveFrame, EveryUserOfTheEditionGetsItWithItsOwnComponents)
{
    for (const char* role : {"host", "normal"}) {
        DesktopShell::applyLaunch(servers.portal().launch({.role = role, .customer = Config::customerLive}), false);
        // The frame is owned here and never assigned to the fixture's pointer, so the destructor
        // has nothing to log out.
        std::unique_ptr<RCMainFrameBase> made(createMainframe(nullptr));
        auto* live = qobject_cast<RCMainFrameLive*>(made.get());
        ASSERT_NE(live, nullptr) << role;
        // Compared by class name through the meta-object, which needs no header of the edition's
        // own components.
        EXPECT_TRUE(live->video()->inherits("mirvala::RCVideoGroupLive"));
        EXPECT_TRUE(live->chat()->inherits("mirvala::RCChatLive"));
        EXPECT_TRUE(live->docShare()->inherits("mirvala::RCSharingGroupZivOr"));
    }
}

TEST_F(LiveFrame, TheBoxKeepsItsSizeInTheMiddleOfAnyWindowWithNoBarsOrControls)
{
    enter("host");
    EXPECT_EQ(frame->property("leftPanelWidth").toInt(), 666);
    EXPECT_EQ(frame->property("rightPanelWidth").toInt(), 320);
    // The second window is smaller than the box in both directions. The box is not shrunk but
    // overhangs evenly: its left edge is at (800 - 986) / 2 = -93 and its top at (420 - 500) / 2 =
    // -40.
    for (const QSizeF window : {QSizeF(1440, 900), QSizeF(800, 420)}) {
        SCOPED_TRACE(QString("%1 x %2").arg(window.width()).arg(window.height()).toStdString());
        frame->setSize(window);
        const QRectF box = ui.bounds("mainBorderContainer");
        EXPECT_EQ(box.size(), QSizeF(986, 500));
        EXPECT_NEAR(box.center().x(), window.width() / 2, 1);
        EXPECT_NEAR(box.center().y(), window.height() / 2, 1);
        // The panes tile the box without gaps: 666 + 320 = 986 across, and 240 + 260 = 500 down
        // the right side.
        EXPECT_EQ(inBox("docView"), QRectF(0, 0, 666, 500));
        EXPECT_EQ(inBox("shareContentArea"), QRectF(0, 0, 666, 500));
        EXPECT_EQ(inBox("videoWindow"), QRectF(666, 0, 320, 240));
        EXPECT_EQ(inBox("chatContainer"), QRectF(666, 240, 320, 260));
        // The button straddles the seam between the panes, starting 10 left of 666.
        EXPECT_EQ(inBox("changeButton").topLeft(), QPointF(656, 110));
    }
    // The loop ends in the small window, which cuts the box off; the screenshot needs all of it.
    frame->setSize({1440, 900});
    for (const char* absent : {"titleGroup", "bottomGroup", "userListView", "sharingControlBar", "meetingControlBar",
                               "more", "exit", "setting", "fullscreen", "videoTitle"})
        EXPECT_FALSE(ui.has(absent)) << absent;
    EXPECT_EQ(frame->property("videoWindowSkin").toString(), "live/PanelVideoLiveBgSkin");
    EXPECT_EQ(frame->property("workspaceSkin").toString(), "live/PanelDocLiveBgSkin");
    EXPECT_EQ(config().authority, 255);
    ui.screenshot("live-frame-en");
}

TEST_F(LiveFrame, TheChangeButtonSwapsThePanesAnimatedAndLocallyWithTheVideoCellsFollowing)
{
    enter("host");
    // Listens before the first tap, so an announcement from any of the swaps would be caught.
    Recorder<QString> announced(*frame, RCMainFrameEvent::SWITCH_VIDEO_SHARE);
    QQuickItem* videos = frame->video();
    QQuickItem* cellsParent = videos->parentItem();
    EXPECT_EQ(presenterBox().size(), QSizeF(320, 240));

    ui.tap("changeButton");
    // The flag is true while the video has the small pane and false while it has the large one. It
    // turns before any clock time has passed.
    EXPECT_FALSE(frame->changed()) << "the flag changes at the click";
    ui.advanceClock(250ms);
    const QRectF halfway = inBox("videoWindow");
    EXPECT_GT(halfway.width(), 320);
    EXPECT_LT(halfway.width(), 666);
    EXPECT_GT(inBox("docView").left(), 0);
    // The window's width may be fractional in mid-animation while the cell's is whole, so the
    // fraction is dropped: 493.7 would give 493.
    EXPECT_EQ(presenterBox().width(), int(frame->videoWindowSize().width())) << "the cells grow with the window";
    ui.advanceClock(300ms);
    EXPECT_EQ(inBox("videoWindow"), QRectF(0, 0, 666, 500));
    EXPECT_EQ(inBox("docView"), QRectF(666, 0, 320, 240));
    EXPECT_EQ(inBox("shareContentArea"), QRectF(666, 0, 320, 240));
    EXPECT_EQ(inBox("chatContainer"), QRectF(666, 240, 320, 260));
    // The seam is at 666 in both arrangements, so the button need not move.
    EXPECT_EQ(inBox("changeButton").topLeft(), QPointF(656, 110));
    EXPECT_EQ(presenterBox().size(), QSizeF(666, 500));
    EXPECT_EQ(videos->parentItem(), cellsParent) << "the video stays in its place and plays on";
    ui.screenshot("live-frame-swapped");

    // Back, and two quick clicks: the second starts from the fixed places of its own direction.
    ui.tap("changeButton");
    ui.advanceClock(600ms);
    EXPECT_TRUE(frame->changed());
    EXPECT_EQ(inBox("videoWindow"), QRectF(666, 0, 320, 240));
    EXPECT_EQ(presenterBox().size(), QSizeF(320, 240));
    ui.tap("changeButton");
    ui.advanceClock(200ms);
    ui.tap("changeButton");
    EXPECT_TRUE(frame->changed());
    ui.advanceClock(10ms);
    // The interrupted swap was only 200 ms old. The way back still begins with the video at its
    // full 666, so 10 ms later it is barely narrower.
    EXPECT_GT(inBox("videoWindow").width(), 600) << "the panes jump to where the swap back begins";
    ui.advanceClock(600ms);
    EXPECT_EQ(inBox("docView"), QRectF(0, 0, 666, 500));

    // Nothing of it went to the class, and the host's swap command leaves the panes where they are.
    EXPECT_TRUE(announced.empty());
    frame->moveShareToVideoWindow();
    ui.advanceClock(600ms);
    EXPECT_FALSE(frame->property("swapped").toBool());
    EXPECT_EQ(inBox("docView"), QRectF(0, 0, 666, 500));
}

// The group lays further cameras out below the presenter's, past the small video pane, where the chat is.
TEST_F(LiveFrame, ASecondCameraStaysInsideTheVideoPaneAndLeavesTheChatReadable)
{
    enter("normal");
    auto* videos = qobject_cast<RCVideoGroupZivOr*>(frame->video());
    ASSERT_NE(videos, nullptr);
    ASSERT_GE(videos->streams().size(), 2u);
    const QRect chat = ui.bounds("chatContainer").toAlignedRect();
    // Taken before any camera arrives, as the picture to compare with afterwards.
    const QImage chatBefore = ui.grab().copy(chat);

    int owner = 7000;
    for (const auto& [channel, cell] : videos->streams()) {
        videos->receiveVideo(channel, {.nodeID = owner, .userName = QString("Camera %1").arg(owner)}, true);
        // The first two channels get owners 7000 and 7001; the loop stops once the counter reaches
        // 7002.
        if (++owner == 7002)
            break;
    }
    ASSERT_EQ(videos->attendeeVideo().items().size(), 1);
    QQuickItem* second = videos->attendeeVideo().items().first();
    // A precondition of the picture check: if the layout did not place the camera over the chat,
    // an unchanged chat would prove nothing.
    ASSERT_TRUE(second->mapRectToScene(QRectF(0, 0, second->width(), second->height())).intersects(chat))
        << "the layout puts the second camera where the chat is";
    EXPECT_EQ(ui.grab().copy(chat), chatBefore) << "the second camera lay over the chat";
    // Rules out passing merely because the cameras are all hidden.
    EXPECT_TRUE(videos->presenterVideo().items().first()->isVisible());
}

TEST_F(LiveFrame, TheAnsweringBarFitsTheBoxInANarrowWindow)
{
    enter("normal");
    frame->setSize({900, 700});
    RCVoteQuestionPdu question;
    question.optionNumber = 4;
    frame->showVoteNew(question);
    ui.advanceClock(1100ms);
    const QRectF box = ui.bounds("mainBorderContainer");
    const QRectF bar = ui.bounds("RCVoteStudent");
    // The window is 86 narrower than the box (900 - 986), so the bar's width has to come from the
    // large pane.
    EXPECT_EQ(bar.width(), 666) << "the frame less the box would be negative";
    EXPECT_NEAR(bar.left(), box.left(), 1);
    EXPECT_NEAR(bar.bottom(), box.bottom() - 20, 1);
}

// The viewer widens the window while the bar is up, or while it is still sliding up: the box moves to the new
// centre, and the bar must stay on its large pane instead of hanging where the box was.
TEST_F(LiveFrame, TheAnsweringBarFollowsTheBoxWhenTheWindowChangesSize)
{
    enter("normal");
    // The first round resizes after the bar has arrived, the second while it is still on its way.
    for (const Millis shownFor : {1100ms, 300ms}) {
        SCOPED_TRACE(shownFor.count());
        frame->setSize({1024, 640});
        RCVoteQuestionPdu question;
        question.optionNumber = 4;
        frame->showVoteNew(question);
        ui.advanceClock(shownFor);
        // The box moves from (19, 70) to (227, 200), so the bar's bottom has to go from 550 to
        // 680.
        frame->setSize({1440, 900});
        ui.advanceClock(1100ms);
        const QRectF box = ui.bounds("mainBorderContainer");
        const QRectF bar = ui.bounds("RCVoteStudent");
        EXPECT_NEAR(bar.left(), box.left(), 1);
        EXPECT_NEAR(bar.bottom(), box.bottom() - 20, 1);
        EXPECT_EQ(bar.width(), 666);
        // Takes the bar down so that the next round brings up a new one.
        frame->hideVoteNew();
        ui.advanceClock(100ms);
    }
}

TEST_F(LiveFrame, TheClassChoosesOneCurrentKindAndItFillsTheDocumentPane)
{
    enter("normal");
    RCSharingBase* board = frame->createDocshare();
    board->setTabID(4242);
    // Both tabs come from createDocshare(); the group a tab is added to decides its kind.
    frame->whiteboard()->addItem(board, "Board");
    RCSharingBase* pages = frame->createDocshare();
    pages->setTabID(77);
    frame->docShare()->addItem(pages, "Pages");

    // Choosing the board first makes the second choice a real change of kind, so the whiteboard's
    // selection has to be cleared.
    frame->setCurrentTabID(4242);
    EXPECT_EQ(frame->currentTabID(), 4242);
    frame->setCurrentTabID(77);
    EXPECT_EQ(frame->currentKind(), "docshare");
    EXPECT_EQ(frame->currentTabID(), 77);
    EXPECT_FALSE(frame->selects()->value("whiteboard").toBool());
    EXPECT_TRUE(frame->selects()->value("docshare").toBool());
    EXPECT_EQ(ui.bounds("shareContentArea/documentGroup").size(), QSizeF(666, 500));
    ui.tap("changeButton");
    ui.advanceClock(600ms);
    // The document follows its pane into the small place, not just the frame around it.
    EXPECT_EQ(ui.bounds("shareContentArea/documentGroup").size(), QSizeF(320, 240));
}

} // namespace
} // namespace mirvala::test
