// The classic frame's workspace on the local servers: kinds, the current tab, closing and locking.
#include "classroom/documents/RCDocSharing.h"
#include "classroom/frame/AppStartupCommand.h"
#include "classroom/frame/tabs/TabBarItem.h"
#include "classroom/participants/RCUserListBase.h"
#include "classroom/sharing/RCIMediator.h"
#include "classroom/video/RCVideoGroupBase.h"
#include "desktop/classic/RCMainFrameZivOr.h"
#include "desktop/shell/DesktopShell.h"
#include "desktop/shell/MainFrameFactory.h"
#include "foundation/Config.h"
#include "foundation/MobileValue.h"
#include "meeting/proxies/MeetingProxy.h"
#include "protocol/RCConst.h"
#include "support/LocalServers.h"
#include "support/ui/Ui.h"

namespace mirvala::test {
namespace {

/// Plain groups in place of the desktop ones, so that the frame's own rules are seen alone.
class FrameWithPlainGroups : public RCMainFrameZivOr {
protected:
    RCSharingGroupBase* createSharingGroup(const QString& type) override
    {
        return makeView<RCSharingGroupBase>(this, type);
    }
};

class Workspace : public testing::Test {
protected:
    ~Workspace() override
    {
        if (frame && !frame->hasLeft())
            frame->send(RCMainFrameEvent::PRE_LOG_OUT);
        facade.clear();
    }
    /// The frame on screen before it has joined: its classroom is not built yet.
    void open(const QString& role)
    {
        DesktopShell::applyLaunch(servers.portal().launch({.role = role, .userName = role, .customer = CLASSIC_FRAME}),
                                  false);
        frame = &ui.show<FrameWithPlainGroups>();
        AppStartupCommand::startup(*frame);
    }
    void enter(const QString& role)
    {
        open(role);
        frame->showLoginView();
        ASSERT_EVENTUALLY(frame->screen() == "classroom");
        const QPointer meeting = facade.retrieveProxy<MeetingProxy>();
        ASSERT_EVENTUALLY(meeting && meeting->is_node_exit(config().nodeID));
    }
    bool shows(const char* control) const { return frame->shows()->value(control).toBool(); }

    LocalServers servers;
    Ui ui{"desktop"};
    ApplicationFacade& facade = ApplicationFacade::getInstance();
    RCMainFrameZivOr* frame = nullptr;
};

TEST_F(Workspace, AHostsFirstWhiteboardIsMadeShownAndAnnounced)
{
    enter("host");
    Recorder<NoBody> quits(*frame, RCMainFrameEvent::QUIT_SCREEN_SHARING);
    Recorder<GroupTab> syncs(*frame, RCSharingGroupEvent::SYNC_TABID);
    ui.tap("whiteboard");
    EXPECT_EQ(frame->currentKind(), "whiteboard");
    EXPECT_EQ(frame->property("shownGroup").value<QQuickItem*>(), static_cast<QQuickItem*>(frame->whiteboard()));
    EXPECT_FALSE(quits.empty());
    ASSERT_FALSE(syncs.empty());
    EXPECT_EQ(syncs.front().tabID, 0);

    ASSERT_EVENTUALLY(frame->whiteboard()->num() == 1);
    const int board = frame->whiteboard()->currentAppearID();
    EXPECT_EQ(frame->currentTabID(), board);
    EXPECT_TRUE(frame->selects()->value("whiteboard").toBool());

    // Pressing the shown kind again announces its tab again, and makes nothing new.
    syncs.clear();
    ui.tap("whiteboard");
    ASSERT_EQ(syncs.size(), 1u);
    EXPECT_EQ(syncs.front().tabID, board);
    ui.advanceClock(1s);
    EXPECT_EQ(frame->whiteboard()->items().size(), 1);

    // Closing the last board brings a new one.
    frame->removeWorkspaceItemAt(board);
    EXPECT_EVENTUALLY(frame->whiteboard()->num() == 1 && frame->whiteboard()->currentAppearID() != board);
}

// Host and presenter both see the last board go: the host asks for the new one, the presenter only in a class without
// a host, so that the class does not get one board from each.
TEST_F(Workspace, APresenterAsksForTheNextBoardOnlyWhenNoHostDoes)
{
    enter("presenter");
    Recorder<NoBody> asks(*frame, RCMainFrameEvent::NEW_WHITEBOARD_PAGE);
    const auto closeTheBoard = [&] {
        asks.clear();
        ui.tap("whiteboard");
        EXPECT_EVENTUALLY(frame->whiteboard()->num() == 1);
        const int board = frame->whiteboard()->currentAppearID();
        asks.clear();
        frame->removeWorkspaceItemAt(board);
        ui.advanceClock(1s);
        return asks.size();
    };
    config().hostID = config().nodeID + 1;
    EXPECT_EQ(closeTheBoard(), 0u) << "the host asks";
    config().hostID = RCConst_E::INVALIDATE_NODE_ID;
    EXPECT_EQ(closeTheBoard(), 1u) << "nobody else would";
    EXPECT_EVENTUALLY(frame->whiteboard()->num() == 1);
}

// Any tab the class closes while the new board is on its way applies the same rule: the board asked for is counted,
// or a pupil's video closed at that moment would bring everybody a second, empty board.
TEST_F(Workspace, AHostAsksOnceForTheBoardThatReplacesTheLast)
{
    enter("host");
    ui.tap("whiteboard");
    ASSERT_EVENTUALLY(frame->whiteboard()->num() == 1);
    const int board = frame->whiteboard()->currentAppearID();

    Recorder<NoBody> asks(*frame, RCMainFrameEvent::NEW_WHITEBOARD_PAGE);
    frame->removeWorkspaceItemAt(board);
    frame->removeWorkspaceItemAt(board + 1000);
    frame->removeWorkspaceItemAt(board);
    EXPECT_EQ(asks.size(), 1u);
    ASSERT_EVENTUALLY(frame->whiteboard()->num() == 1);
    ui.advanceClock(1s);
    EXPECT_EQ(frame->whiteboard()->items().size(), 1);

    // Once it has come, the next last board is replaced again.
    asks.clear();
    frame->removeWorkspaceItemAt(frame->whiteboard()->currentAppearID());
    EXPECT_EQ(asks.size(), 1u);
    EXPECT_EVENTUALLY(frame->whiteboard()->num() == 1);
}

// The board asked for as the link dies is not lost and not asked for twice: the class has one once the host is back,
// and the next last board closed is replaced again.
TEST_F(Workspace, ABoardAskedForAsTheLinkDiesComesOnceAndTheNextIsReplacedAgain)
{
    enter("host");
    ui.tap("whiteboard");
    ASSERT_EVENTUALLY(frame->whiteboard()->num() == 1);
    const int board = frame->whiteboard()->currentAppearID();

    Recorder<NoBody> asks(*frame, RCMainFrameEvent::NEW_WHITEBOARD_PAGE);
    servers.conferences().stop();
    frame->removeWorkspaceItemAt(board);
    EXPECT_EQ(asks.size(), 1u);
    ui.advanceClock(70s);
    ASSERT_EVENTUALLY(config().offline);
    ASSERT_TRUE(servers.conferences().restart());
    ASSERT_EVENTUALLY(!config().offline || (ui.advanceClock(5s), false));
    const QPointer meeting = facade.retrieveProxy<MeetingProxy>();
    ASSERT_EVENTUALLY(meeting && meeting->is_node_exit(config().nodeID));
    ASSERT_EVENTUALLY(frame->whiteboard()->num() == 1);
    ui.advanceClock(2s);
    EXPECT_EQ(frame->whiteboard()->items().size(), 1);
    EXPECT_EQ(asks.size(), 1u);

    asks.clear();
    frame->removeWorkspaceItemAt(frame->whiteboard()->currentAppearID());
    EXPECT_EQ(asks.size(), 1u);
    EXPECT_EVENTUALLY(frame->whiteboard()->num() == 1);
    ui.advanceClock(1s);
    EXPECT_EQ(frame->whiteboard()->items().size(), 1);
}

// The phone's frame never replaces the last board, so with the host on a phone the presenter asks in his place.
TEST_F(Workspace, APresenterAsksForTheNextBoardWhenTheHostIsOnAPhone)
{
    enter("presenter");
    Recorder<NoBody> asks(*frame, RCMainFrameEvent::NEW_WHITEBOARD_PAGE);
    ui.tap("whiteboard");
    ASSERT_EVENTUALLY(frame->whiteboard()->num() == 1);

    config().hostID = config().nodeID + 1;
    const auto host = std::make_shared<RCNodeInfoRecordPdu>(
        RCNodeInfoRecordPdu{.nodeId = config().hostID, .role = NR_MASTER, .deviceType = MobileValue::DEVICE_IOS});
    frame->userlist()->setUsers(frame->userlist()->users().all() + QList<NodeRecord>{host});
    asks.clear();
    frame->removeWorkspaceItemAt(frame->whiteboard()->currentAppearID());
    EXPECT_EQ(asks.size(), 1u);
    ASSERT_EVENTUALLY(frame->whiteboard()->num() == 1);

    host->deviceType = MobileValue::DEVICE_PC;
    asks.clear();
    frame->removeWorkspaceItemAt(frame->whiteboard()->currentAppearID());
    EXPECT_TRUE(asks.empty()) << "a host on a computer asks himself";
}

TEST_F(Workspace, ATabMadeCurrentByTheClassIsShownWithoutBeingAnnouncedBack)
{
    enter("normal");
    RCSharingBase* board = frame->createDocshare();
    board->setTabID(4242);
    frame->whiteboard()->addItem(board, "Board");
    Recorder<GroupTab> syncs(*frame, RCSharingGroupEvent::SYNC_TABID);
    Recorder<NoBody> boards(*frame, RCMainFrameEvent::NEW_WHITEBOARD_PAGE);

    frame->setCurrentTabID(4242);
    EXPECT_EQ(frame->currentKind(), "whiteboard");
    EXPECT_EQ(frame->currentTabID(), 4242);
    EXPECT_TRUE(syncs.empty());
    for (const char* button : {"video", "whiteboard", "docshare", "webpage", "mediashare", "screenshare", "videoshare"})
        EXPECT_FALSE(shows(button)) << button;

    // A pupil whose last board goes gets no new one, and an unknown tab changes nothing.
    frame->setCurrentTabID(99);
    EXPECT_EQ(frame->currentTabID(), 4242);
    frame->removeWorkspaceItemAt(4242);
    ui.advanceClock(1s);
    EXPECT_TRUE(boards.empty());
    EXPECT_EQ(frame->currentTabID(), 0);
}

// The screen and the information page have groups of their own; a tab of theirs that the class closed must leave them
// like any other, or its entry stays listed with a dead view behind it.
TEST_F(Workspace, AClosedScreenOrInformationTabLeavesItsGroup)
{
    enter("host");
    MeetingProxy& meeting = *facade.retrieveProxy<MeetingProxy>();
    const int self = config().nodeID;
    int tabID = 700;
    for (const auto& [kind, group] :
         {std::pair(notify::NEW_SCREENSHARE, frame->screenShare()), std::pair(notify::NEW_INFO, frame->infopage())}) {
        SCOPED_TRACE(nameOf(kind).toStdString());
        ++tabID;
        meeting.requests().SendNewTabBarRequest(tabID, TabBarItem{nameOf(kind), tabID, self, true, self}.toText());
        ASSERT_EVENTUALLY(group->containsID(tabID));

        frame->send(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE, {tabID});
        EXPECT_EVENTUALLY(!facade.hasMediator(RCIMediator::nameFor(tabID)));
        EXPECT_EVENTUALLY(!group->containsID(tabID));
    }
}

TEST_F(Workspace, OneKindIsCurrentWhetherOrNotItsButtonIsPlaced)
{
    enter("host");
    RCSharingBase* page = frame->createDocshare();
    page->setTabID(77);
    frame->infopage()->addItem(page, "Info");
    ui.tap("docshare");
    frame->setCurrentTabID(77);
    EXPECT_EQ(frame->currentKind(), "infopage");
    EXPECT_FALSE(frame->selects()->value("docshare").toBool());
    EXPECT_EQ(frame->currentTabID(), 0);
}

TEST_F(Workspace, LockingLeavesOnlyTheCurrentKindsButton)
{
    enter("presenter");
    ui.tap("screenshare");
    frame->disableSharing(true);
    EXPECT_TRUE(shows("screenshare"));
    for (const char* button : {"video", "whiteboard", "docshare", "webpage", "mediashare"})
        EXPECT_FALSE(shows(button)) << button;
    EXPECT_TRUE(frame->docShare()->isLocked());
    EXPECT_FALSE(frame->infopage()->isLocked());

    config().docModule = false;
    frame->disableSharing(false);
    EXPECT_TRUE(shows("whiteboard") && shows("screenshare") && shows("mediashare"));
    EXPECT_FALSE(shows("docshare"));
    EXPECT_FALSE(frame->docShare()->isLocked());
    // The video button only marks the video in the workspace: outside a swap it would be a button that does nothing.
    EXPECT_FALSE(ui.has("sharingControlBar/video"));
}

TEST_F(Workspace, TheHostsSwapOfVideoAndContentTravelsAndAReceivedOneAppliesOnce)
{
    enter("host");
    ui.tap("whiteboard");
    ASSERT_EVENTUALLY(frame->whiteboard()->num() == 1);
    Recorder<QString> swaps(*frame, RCMainFrameEvent::SWITCH_VIDEO_SHARE);

    ui.tap("switchWorkspace");
    EXPECT_TRUE(frame->property("swapped").toBool());
    EXPECT_EQ(swaps, std::vector<QString>{"share.to.videoWin"});
    EXPECT_EQ(frame->video()->parentItem()->objectName(), "workspaceVideo");
    EXPECT_EQ(frame->whiteboard()->parentItem()->objectName(), "videoWindowContent");
    EXPECT_TRUE(frame->selects()->value("video").toBool());
    EXPECT_FALSE(shows("whiteboard"));
    EXPECT_EQ(frame->property("workspaceSkin").toString(), "classic/DataSharingVideoBgSkin5");
    // The middle is titled as the video and the video window as the content.
    EXPECT_EQ(ui.property("workspaceTitle", "skin").toString(), frame->skins()->value("workspaceTitle").toString());
    EXPECT_TRUE(ui.property("workspaceTitle", "skin").toString().contains("VideoTitle"));
    EXPECT_TRUE(ui.property("videoTitle", "skin").toString().contains("SharingTitle"));

    frame->moveShareToVideoWindow();
    EXPECT_TRUE(frame->property("swapped").toBool());
    ui.tap("switchWorkspace");
    EXPECT_FALSE(frame->property("swapped").toBool());
    EXPECT_EQ(swaps.back(), "video.to.videoWin");
    EXPECT_TRUE(shows("whiteboard") && frame->selects()->value("whiteboard").toBool());
    EXPECT_EQ(frame->video()->parentItem()->objectName(), "videoWindowContent");
    EXPECT_EQ(frame->whiteboard()->parentItem()->objectName(), "shareContentArea");

    frame->moveVideoToVideoWindow();
    EXPECT_FALSE(frame->property("swapped").toBool());
    frame->moveShareToVideoWindow();
    EXPECT_TRUE(frame->property("swapped").toBool());
    EXPECT_EQ(swaps.size(), 2u);
}

// The host's swaps that reach a frame still joining wait for its classroom and end as the last of them says.
TEST_F(Workspace, SwapsThatComeBeforeTheClassroomEndAsTheLastOfThemSays)
{
    struct Case {
        std::vector<bool> swaps;
        bool swapped;
    };
    const Case cases[] = {{{true}, true}, {{true, false}, false}, {{true, false, true}, true}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.swaps.size());
        open("normal");
        for (bool toVideo : each.swaps)
            toVideo ? frame->moveShareToVideoWindow() : frame->moveVideoToVideoWindow();
        frame->showLoginView();
        ASSERT_EVENTUALLY(frame->screen() == "classroom");
        ui.advanceClock(600ms);
        EXPECT_EQ(frame->property("swapped").toBool(), each.swapped);
        EXPECT_EQ(frame->video()->parentItem()->objectName(),
                  QString(each.swapped ? "workspaceVideo" : "videoWindowContent"));

        frame->logout();
        EXPECT_EVENTUALLY(frame->hasLeft());
        frame->discard();
        frame = nullptr;
        facade.clear();
    }
}

TEST_F(Workspace, TwoQuickClicksFoldBothColumnsAndTwoMoreBringThemBack)
{
    enter("normal");
    const auto folded = [&] {
        return frame->property("leftFolded").toBool() && frame->property("rightFolded").toBool();
    };
    ui.tap("viewsDataSharing");
    ui.advanceClock(300ms);
    ui.tap("viewsDataSharing");
    ui.advanceClock(400ms);
    EXPECT_FALSE(folded());

    ui.doubleTap("viewsDataSharing");
    EXPECT_FALSE(folded());
    ui.advanceClock(300ms);
    EXPECT_EVENTUALLY(folded());
    ui.doubleTap("viewsDataSharing");
    EXPECT_FALSE(frame->property("leftFolded").toBool() || frame->property("rightFolded").toBool());
}

TEST_F(Workspace, AnEmptyMediaKindAsksHowToShareAndARoleChangeClosesTheQuestion)
{
    enter("presenter");
    Recorder<NoBody> normal(*frame, RCMainFrameEvent::NEW_MEDIASHARING_PAGE);
    Recorder<NoBody> fast(*frame, RCMainFrameEvent::NEW_MEDIASHARING_PAGE_FAST);
    ui.tap("mediashare");
    EXPECT_EQ(frame->currentKind(), "mediashare");
    ui.tap("normalUpload");
    EXPECT_EQ(normal.size(), 1u);
    EXPECT_EVENTUALLY(!ui.has("normalUpload"));

    ui.tap("mediashare");
    ui.waitFor("fastUpload");
    frame->updateLayout();
    EXPECT_EVENTUALLY(!ui.has("fastUpload"));
    EXPECT_TRUE(fast.empty());
}

TEST_F(Workspace, TheWaitIndicatorShowsItsTextAndClosesWhenAsked)
{
    enter("normal");
    frame->showWaitLoading({"Loading the recording", 50, 5});
    ASSERT_TRUE(ui.shows("Loading the recording", "dynamicLoading"));
    frame->hideWaitLoading({"Almost there", 0, 0, 2000ms});
    frame->showWaitLoading({"Still loading", 50, 5});
    EXPECT_TRUE(ui.shows("Still loading", "dynamicLoading"));
    ui.advanceClock(1900ms);
    EXPECT_TRUE(ui.has("dynamicLoading"));
    ui.advanceClock(200ms);
    EXPECT_EVENTUALLY(!ui.has("dynamicLoading"));
    frame->errorLoading();
    frame->hideWaitLoading({});
    EXPECT_FALSE(ui.has("dynamicLoading"));
}

} // namespace
} // namespace mirvala::test
