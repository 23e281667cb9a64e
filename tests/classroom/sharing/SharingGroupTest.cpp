#include "classroom/sharing/RCMainFrameEvent.h"
#include "classroom/sharing/groups/RCSharingGroupVariants.h"
#include "classroom/whiteboard/RCWhiteBoard.h"
#include "foundation/Config.h"
#include "support/ui/Items.h"
#include "support/ui/Ui.h"

#include <QTest>

namespace mirvala::test {
namespace {

/// A tab's view that tells what its group did to it.
class TabView : public RCSharingBase {
public:
    void disableSharingControl(bool locked) override { this->locked = locked; }
    void setToolBarVisible(bool visible) override { toolsShown = visible; }
    void destroy() override { ++destroyed; }

    bool locked = false;
    bool toolsShown = false;
    int destroyed = 0;
};

/// A board that counts the wheel turns that reach it, as a page would scroll by them for the whole class.
class WheelCountingBoard : public RCWhiteBoard {
public:
    int wheels = 0;

protected:
    void wheelEvent(QWheelEvent*) override { ++wheels; }
};

class SharingGroup : public testing::Test {
protected:
    template <class Group = RCSharingGroupZivOr>
    Group& show(const QString& type)
    {
        auto& group = ui.show<Group>(type);
        syncs.emplace(group, RCSharingGroupEvent::SYNC_TABID);
        return group;
    }

    TabView* tab(int tabID, bool addToStage = false)
    {
        auto* view = makeView<TabView>(&owner);
        view->setTabID(tabID);
        view->addToStage = addToStage;
        return view;
    }

    /// Boards numbered 1 to `count`, titled "Board N", in a presenter's group of whiteboards.
    void addBoards(RCSharingGroupZivOr& group, int count) { addBoardsAfter(group, 0, count); }

    void addBoardsAfter(RCSharingGroupZivOr& group, int first, int count)
    {
        for (int tabID = first + 1; tabID <= first + count; ++tabID) {
            auto* board = makeView<RCWhiteBoard>(&owner);
            board->setTabID(tabID);
            group.addItem(board, "Board " + QString::number(tabID));
        }
    }

    QStringList entryTitles(const RCSharingGroupZivOr& group) const
    {
        QStringList titles;
        for (View* element : group.calloutList().elements())
            titles << static_cast<RCCalloutListItem*>(element)->titleText();
        return titles;
    }

    Ui ui{"desktop"};
    QObject owner;
    std::optional<Recorder<GroupTab>> syncs;
};

TEST_F(SharingGroup, ListsNewestFirstAndShowsTheNewestWhenTheShownTabCloses)
{
    RCSharingGroupZivOr& group = show(SharingComType::document);
    group.presenterViewPort();
    syncs->clear();
    TabView* a = tab(1);
    TabView* b = tab(2);
    TabView* c = tab(3);
    group.addItem(a, "Geometry");
    group.addItem(b, "Chemistry");
    group.addItem(c, "Chemistry2");

    EXPECT_EQ(entryTitles(group), QStringList({"Chemistry2", "Chemistry", "Geometry"}));
    EXPECT_EQ(group.currentAppearID(), 1);
    EXPECT_EQ(group.title(), "Geometry");
    EXPECT_TRUE(syncs->empty()) << "adding announces nothing";

    EXPECT_TRUE(group.removeItemAt(2));
    EXPECT_EQ(std::tuple(group.currentAppearID(), b->destroyed), std::tuple(1, 1));
    EXPECT_TRUE(syncs->empty());

    EXPECT_TRUE(group.removeItemAt(1));
    EXPECT_EQ(group.currentAppearID(), 3);
    EXPECT_EQ(group.title(), "Chemist...");
    ASSERT_EQ(syncs->size(), 1u);
    EXPECT_EQ(syncs->at(0).tabID, 3);
    EXPECT_EQ(group.toolBar().content(), c->toolBar());

    EXPECT_FALSE(group.removeItemAt(99));
    EXPECT_TRUE(group.removeItemAt(3));
    EXPECT_EQ(std::tuple(group.num(), group.currentAppearID(), c->destroyed), std::tuple(0, 0, 1));
    EXPECT_TRUE(entryTitles(group).isEmpty());
}

TEST_F(SharingGroup, AttendeesStayLockedWhateverTheTitleBarDoes)
{
    RCSharingGroupZivOr& group = show(SharingComType::media);
    TabView* first = tab(5);
    group.addItem(first, "Film");
    group.normalViewPort();
    EXPECT_TRUE(syncs->empty());
    EXPECT_EQ(std::tuple(first->locked, first->toolsShown), std::tuple(true, false));
    EXPECT_FALSE(group.toolBar().titleButton()->visible());

    TabView* later = tab(6);
    group.addItem(later, "Music");
    EXPECT_EQ(std::tuple(later->locked, later->toolsShown), std::tuple(true, false));

    group.hideTitleToolbar();
    EXPECT_FALSE(group.isTitleBarShown() || ui.has("titleBar"));
    group.showTitleToolbar();
    EXPECT_EQ(std::tuple(first->toolsShown, later->toolsShown), std::tuple(false, false));
    EXPECT_EQ(ui.bounds("titleBar").height(), Config::ToolBarHeight());
    // The media group keeps its side margins once it has been in the video window.
    EXPECT_EQ(ui.bounds("titleBar").left(), RCSharingGroupZivOr::MEDIA_SIDE_MARGIN);

    group.presenterViewPort();
    EXPECT_EQ(std::tuple(first->locked, first->toolsShown, later->toolsShown), std::tuple(false, true, true));
    ASSERT_EQ(syncs->size(), 1u);
    EXPECT_EQ(syncs->at(0).tabID, 5);
}

TEST_F(SharingGroup, TheSwitchToggleOpensTheListFromWhichAPresenterShowsATab)
{
    config().userRole = "presenter";
    RCSharingGroupZivOr& group = show(SharingComType::whiteboard);
    group.presenterViewPort();
    addBoards(group, 2);
    syncs->clear();

    ui.hover("switch_doc_button");
    ASSERT_TRUE(group.isListOpen());
    EXPECT_EQ(group.num(), 2);
    EXPECT_EQ(group.currentAppearID(), 1);
    EXPECT_EQ(group.toolBar().titleButton()->objectName(), "switch_doc_button");
    ui.screenshot("sharing-group-list");

    ui.tap("RCCalloutListItem:Board 2");
    EXPECT_FALSE(group.isListOpen());
    EXPECT_EQ(std::tuple(group.num(), group.currentAppearID(), group.title()), std::tuple(1, 2, QString("Board 2")));
    ASSERT_EQ(syncs->size(), 1u);
    EXPECT_EQ(syncs->at(0).tabID, 2);

    ui.hover("switch_doc_button");
    ASSERT_TRUE(group.isListOpen());
    ui.hover("RCCalloutListItem:Board 1");
    ui.hover("content", {0.5, 0.9});
    EXPECT_FALSE(group.isListOpen()) << "leaving the list closes it";
    EXPECT_FALSE(group.toolBar().titleButton()->selected());

    Recorder closes(group, RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE);
    ui.hover("switch_doc_button");
    ui.tap("RCCalloutListItem:Board 1/closeButton");
    EXPECT_FALSE(group.isListOpen());
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(std::tuple(closes[0].tabID, closes[0].comType), std::tuple(1, QString(SharingComType::whiteboard)));
    EXPECT_TRUE(group.containsID(1)) << "the group waits for the class to delete the tab";

    // A click on the title bar closes the list, and so does a resize.
    for (const auto& close :
         std::initializer_list<std::function<void()>>{[&] {
                                                          ui.tap("titleBar", {0.9, 0.5});
                                                      },
                                                      [&] { group.setWidth(group.width() - 100); }}) {
        ui.hover("switch_doc_button");
        ASSERT_TRUE(group.isListOpen());
        close();
        EXPECT_FALSE(group.isListOpen());
    }

    ui.hover("switch_doc_button");
    group.disable(true);
    EXPECT_FALSE(group.isListOpen()) << "locking closes an open list";
    group.toolBar().titleButton()->setSelected(true);
    group.toolBar().bubble(RCToolBarEvent::SWITCH, nullptr);
    EXPECT_FALSE(group.isListOpen()) << "a locked group keeps its list closed";
}

// Someone else closes the last board while this presenter has the list open: the group is empty, and says so, or the
// frame would neither replace the board nor make a new one when its button is pressed.
TEST_F(SharingGroup, TheLastTabClosedUnderAnOpenListLeavesTheGroupEmpty)
{
    config().userRole = "presenter";
    RCSharingGroupZivOr& group = show(SharingComType::whiteboard);
    group.presenterViewPort();
    addBoards(group, 1);
    ui.hover("switch_doc_button");
    ASSERT_TRUE(group.isListOpen());

    EXPECT_TRUE(group.removeItemAt(1));
    EXPECT_EQ(std::tuple(group.num(), group.currentAppearID(), group.isListOpen()), std::tuple(0, 0, false));
}

// The pointer passes over the toggle on its way elsewhere, up to the frame's buttons say, and never comes to the list
// that it opened: the list goes when the pointer goes, as it does when the pointer leaves the list itself.
TEST_F(SharingGroup, AListThatThePointerOpensInPassingClosesWhenThePointerGoesOn)
{
    config().userRole = "presenter";
    RCSharingGroupZivOr& group = show(SharingComType::whiteboard);
    group.presenterViewPort();
    addBoards(group, 2);

    ui.hover("content", {0.9, 0.9});
    ui.hover("switch_doc_button");
    ui.hover("switch_doc_button", {0.8, 0.3});
    ASSERT_TRUE(group.isListOpen());
    ui.hover("titleBar", {0.95, 0.5});
    EXPECT_TRUE(group.isListOpen()) << "the bar of its toggle is no leaving";
    ui.hover("content", {0.9, 0.5});
    EXPECT_FALSE(group.isListOpen());
    EXPECT_FALSE(group.toolBar().titleButton()->selected());

    ui.hover("switch_doc_button");
    ui.hover("switch_doc_button", {0.8, 0.3});
    ui.hover("RCCalloutListItem:Board 1");
    EXPECT_TRUE(group.isListOpen()) << "from the toggle into the list";
    ui.tap("RCCalloutListItem:Board 1");
    EXPECT_EQ(std::tuple(group.isListOpen(), group.currentAppearID()), std::tuple(false, 1));
}

// A quick pointer crosses the bar in one step: the move that opens the list is the only one it makes over the toggle.
TEST_F(SharingGroup, AListOpenedByAPointerThatOnlyCrossesItsToggleClosesWhenThePointerGoesOn)
{
    config().userRole = "presenter";
    RCSharingGroupZivOr& group = show(SharingComType::whiteboard);
    group.presenterViewPort();
    addBoards(group, 2);

    ui.hover("content", {0.9, 0.9});
    ui.hover("switch_doc_button");
    ASSERT_TRUE(group.isListOpen());
    ui.hover("content", {0.9, 0.5});
    EXPECT_FALSE(group.isListOpen());
    EXPECT_FALSE(group.toolBar().titleButton()->selected());
}

// A finger has no hover: the toggle opens the list with one tap and closes it with the next, and a finger that comes
// down elsewhere closes it as the pointer leaving it does. The finger rests a moment on the glass, and the frames drawn
// meanwhile hover what lies under it.
TEST_F(SharingGroup, AFingerOpensAndClosesTheListWithTheSwitchToggle)
{
    config().userRole = "presenter";
    RCSharingGroupZivOr& group = show(SharingComType::whiteboard);
    group.presenterViewPort();
    addBoards(group, 2);
    const auto tap = [&](const QString& path, QPointF at = {0.5, 0.5}) {
        static QPointingDevice* const screen = QTest::createTouchDevice();
        ui.waitFor(path);
        ui.stage().grabWindow(); // laid out
        const QQuickItem* item = findItems(path).value(0);
        const QPoint point = item->mapToScene({item->width() * at.x(), item->height() * at.y()}).toPoint();
        QTest::touchEvent(&ui.stage(), screen).press(1, point);
        for (int frame = 0; frame < 3; ++frame) {
            ui.stage().grabWindow();
            settle(20ms);
        }
        QTest::touchEvent(&ui.stage(), screen).release(1, point);
        ui.stage().grabWindow();
        settle(50ms);
    };

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        tap("switch_doc_button");
        ASSERT_TRUE(group.isListOpen());
        EXPECT_TRUE(group.toolBar().titleButton()->selected());
        tap("switch_doc_button");
        EXPECT_FALSE(group.isListOpen()) << "the second tap closes the list";
        EXPECT_FALSE(group.toolBar().titleButton()->selected());
    }

    tap("switch_doc_button");
    ASSERT_TRUE(group.isListOpen());
    tap("RCCalloutListItem:Board 2");
    EXPECT_EQ(std::tuple(group.isListOpen(), group.currentAppearID()), std::tuple(false, 2));

    tap("switch_doc_button");
    ASSERT_TRUE(group.isListOpen());
    tap("content", {0.5, 0.9});
    EXPECT_FALSE(group.isListOpen());
    EXPECT_FALSE(group.toolBar().titleButton()->selected());
}

// A list too short to scroll lies over the shown tab, a page that would scroll for the whole class beneath it.
TEST_F(SharingGroup, TheWheelOverAnOpenListThatDoesNotScrollLeavesTheShownTabAlone)
{
    config().userRole = "presenter";
    RCSharingGroupZivOr& group = show(SharingComType::whiteboard);
    group.presenterViewPort();
    auto* shown = makeView<WheelCountingBoard>(&owner);
    shown->setTabID(1);
    group.addItem(shown, "Geometry");
    addBoardsAfter(group, 1, 2);
    ui.wheel("content", -1);
    ASSERT_EQ(shown->wheels, 1) << "with the list closed, the wheel is the document's";

    ui.hover("content", {0.5, 0.9});
    ui.hover("switch_doc_button");
    ASSERT_TRUE(group.isListOpen());
    ui.hover("RCCalloutListItem:Board 2");
    ui.wheel("RCCalloutListItem:Board 2", -3);
    ui.touchpadScroll("RCCalloutListItem:Geometry", {0, -40});
    EXPECT_EQ(shown->wheels, 1);
    EXPECT_TRUE(group.isListOpen());
}

// Forty boards make a list far longer than the window is high: it scrolls, and its last entry can be chosen.
TEST_F(SharingGroup, ALongListScrollsWithinTheGroupAndItsLastEntryCanBeChosen)
{
    config().userRole = "presenter";
    RCSharingGroupZivOr& group = show(SharingComType::whiteboard);
    group.presenterViewPort();
    addBoards(group, 40);
    syncs->clear();

    // From elsewhere: a pointer that an earlier test left on the toggle would not enter it again.
    ui.hover("content", {0.5, 0.9});
    ui.hover("switch_doc_button");
    ASSERT_TRUE(group.isListOpen());
    const QRectF room = ui.bounds("content");
    EXPECT_GT(ui.bounds("RCCalloutListItem:Board 1").top(), room.bottom())
        << "the oldest entry lies below, out of sight";

    ui.hover("RCCalloutListItem:Board 30");
    ui.wheel("RCCalloutListItem:Board 30", -60);
    EXPECT_EVENTUALLY(ui.bounds("RCCalloutListItem:Board 1").bottom() <= room.bottom() + 1);
    EXPECT_TRUE(group.isListOpen()) << "scrolling is no leaving";
    ui.tap("RCCalloutListItem:Board 1");
    EXPECT_FALSE(group.isListOpen());
    EXPECT_EQ(group.currentAppearID(), 1);
    ASSERT_EQ(syncs->size(), 1u);
    EXPECT_EQ(syncs->at(0).tabID, 1);

    // Opened again, it starts from the newest, and its frame ends with the group.
    ui.hover("switch_doc_button");
    ASSERT_TRUE(group.isListOpen());
    EXPECT_NEAR(ui.bounds("RCCalloutListItem:Board 40").top(), room.top(), 1);
    EXPECT_LE(ui.bounds("listScroller").bottom(), room.bottom());
}

// Each tab brings its own tools and so its own switch toggle; the one in sight names the tab in sight, however the
// tab came to be shown.
TEST_F(SharingGroup, TheSwitchToggleInSightNamesTheShownTab)
{
    config().userRole = "presenter";
    RCSharingGroupZivOr& group = show(SharingComType::whiteboard);
    group.presenterViewPort();
    addBoards(group, 3);
    const auto named = [&] { return ui.texts("titleBar/switch_doc_button"); };
    EXPECT_EQ(named(), QStringList{"Board 1"});

    // Back and forth from the list, so that each board comes back to tools it has shown before.
    for (const QString& board : QStringList{"Board 2", "Board 1", "Board 2"}) {
        ui.hover("content", {0.5, 0.9});
        ui.hover("switch_doc_button");
        ui.tap("RCCalloutListItem:" + board);
        EXPECT_EQ(named(), QStringList{board}) << "picked from the list";
    }
    group.setCurrentAppearID(1);
    EXPECT_EQ(named(), QStringList{"Board 1"}) << "shown by the class";
    EXPECT_FALSE(group.toolBar().titleButton()->selected()) << "the toggle is lit only while the list is open";

    ui.hover("switch_doc_button");
    ui.hover("content", {0.5, 0.9});
    EXPECT_TRUE(group.removeItemAt(1));
    EXPECT_EQ(named(), QStringList{"Board 3"}) << "the newest left after the shown tab closed";
    EXPECT_FALSE(group.toolBar().titleButton()->selected());
    EXPECT_TRUE(group.removeItemAt(3));
    EXPECT_EQ(named(), QStringList{"Board 2"});
}

// Locked while the first board was shown, unlocked while the second was: back on the first board, its toggle shows
// and opens the list.
TEST_F(SharingGroup, EachTabsSwitchToggleFollowsTheLockWhenItsTabComesBack)
{
    config().userRole = "presenter";
    RCSharingGroupZivOr& group = show(SharingComType::whiteboard);
    group.presenterViewPort();
    addBoards(group, 2);
    PaletteButton* first = group.toolBar().titleButton();
    config().userRole = "normal";
    group.normalViewPort();
    EXPECT_FALSE(first->visible());
    group.setCurrentAppearID(2);
    config().userRole = "presenter";
    group.presenterViewPort();
    group.setCurrentAppearID(1);
    ASSERT_EQ(group.toolBar().titleButton(), first);
    EXPECT_TRUE(first->visible());
    ui.hover("content", {0.5, 0.9});
    ui.hover("switch_doc_button");
    EXPECT_TRUE(group.isListOpen());

    config().userRole = "normal";
    group.normalViewPort();
    group.setCurrentAppearID(2);
    EXPECT_FALSE(group.toolBar().titleButton()->visible()) << "a locked user gets no toggle on any tab";
}

TEST_F(SharingGroup, ATitledFastShareClosesTheOtherFastShares)
{
    RCSharingGroupZivOr& group = show(SharingComType::media);
    group.addItem(tab(7), "WaitingUpload");
    group.addItem(tab(8), "WaitingUpload");
    Recorder closes(group, RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE);

    group.updateTitle({"7", "lesson.mp4", QString(RCUpdateTitleInfo_T::TYPE_FAST)});
    EXPECT_EQ(group.title(), "lesson....");
    EXPECT_TRUE(closes.empty());
    group.updateTitle({"8", "second.mp4", QString(RCUpdateTitleInfo_T::TYPE_FAST)});
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(std::tuple(closes[0].tabID, closes[0].comType), std::tuple(7, QString(SharingComType::media)));
    EXPECT_EQ(entryTitles(group), QStringList({"second.mp4", "lesson.mp4"}));
    EXPECT_EQ(group.title(), "lesson....") << "only the shown tab renames the title";
}

TEST_F(SharingGroup, TheNewerFramesDocumentGroupOffersANewFileWhileEmpty)
{
    config().userRole = "host";
    auto& group = show<RCSharingGroupWebNew>(SharingComType::document);
    Recorder opens(group, RCMainFrameEvent::OPEN_DOCUMENT);
    EXPECT_TRUE(ui.has("noSharing") && ui.has("newFileButton"));
    EXPECT_FALSE(group.isTitleBarShown());
    ui.tap("newFileButton");
    EXPECT_EQ(opens.size(), 1u);
    ui.screenshot("sharing-group-empty");

    TabView* view = tab(4);
    group.addItem(view, "Plan");
    EXPECT_FALSE(ui.has("noSharing") || ui.has("newFileStrip"));
    EXPECT_EQ(ui.bounds("titleBar").height(), Config::ToolBarNewHeight());

    group.removeItemAt(4);
    EXPECT_EQ(view->destroyed, 0);
    EXPECT_TRUE(ui.has("noSharing"));
    EXPECT_FALSE(group.isTitleBarShown());

    group.normalViewPort();
    EXPECT_TRUE(ui.has("newFileStrip"));
    EXPECT_FALSE(ui.has("newFileButton"));

    config().userRole = "normal";
    group.hideTitleToolbar();
    group.addItem(tab(9), "Notes");
    EXPECT_FALSE(group.isTitleBarShown()) << "the video window has no title bar";
    group.showTitleToolbar();
    group.removeItemAt(9);
    EXPECT_TRUE(group.isTitleBarShown()) << "an attendee keeps the emptied title bar";
    EXPECT_FALSE(ui.has("noSharing"));

    // Made presenter there, the attendee gets the way to a new file: the bare title bar gives way to it.
    config().userRole = "presenter";
    group.presenterViewPort();
    EXPECT_TRUE(ui.has("noSharing") && ui.has("newFileButton"));
    EXPECT_FALSE(group.isTitleBarShown());
    ui.tap("newFileButton");
    EXPECT_EQ(opens.size(), 2u);
}

TEST_F(SharingGroup, EachEditionDressesItsTitleBar)
{
    const auto& classic = show(SharingComType::document);
    EXPECT_EQ(classic.toolBar().skin(), "live/SharingGroupTitleBgSkin");
    const auto& oskarel = show<RCSharingGroupWebClass>(SharingComType::document);
    EXPECT_EQ(std::tuple(oskarel.toolBar().skin(), oskarel.toolBar().fill(), oskarel.toolBar().border()),
              std::tuple(QString(), QColor(0xF9F9F9), QColor(0xDAE4DE)));
    EXPECT_EQ(ui.bounds("titleBar").height(), 32);
    EXPECT_EQ(classic.toolBar().fill(), Qt::transparent);
    config().customer = Config::customerRAMSOO;
    const auto& ramsoo = show<RCSharingGroupWebP2P>(SharingComType::document);
    EXPECT_EQ(std::tuple(ramsoo.toolBar().skin(), ramsoo.toolBar().fill()),
              std::tuple(QString("P2P/SharingGroupTitleBgSkin"), QColor(Qt::white)));

    config().customer = Config::customerLive;
    const auto& live = show(SharingComType::document);
    EXPECT_FALSE(live.isTitleBarShown() || ui.has("titleBar"));
    EXPECT_EQ(ui.bounds("content").top(), 0);
}

} // namespace
} // namespace mirvala::test
