/*
 * Drives a host's frame against a conference server run by the test and checks that screen, server
 * rows and notifications agree. A frame event becomes a request, the server keeps it as a row, and
 * the row comes back as a notification that opens, switches or closes a tab's mediator and view.
 * The fixture joins first and waits for an id, which a new board needs. Classmate adds a second
 * node whose writes can land after a close. The restart tests stop the server, wait until the
 * client is offline, and then follow the rejoin.
 */
#include "FrameTest.h"
#include "classroom/frame/tabs/TabBarItem.h"
#include "classroom/sharing/RCIMediator.h"
#include "classroom/whiteboard/RCWhiteBoard.h"
#include "devserver/conference/HostedConference.h"
#include "drawing/area/RCDrawingArea.h"
#include "foundation/Base64.h"
#include "meeting/entities/RCDocSharingApe.h"
#include "meeting/entities/RCMediaSharingApe.h"
#include "meeting/entities/RCWhiteBoardApe.h"
#include "meeting/proxies/ClassRequests.h"
#include "meeting/values/RCShareDataPack.h"
#include "protocol/RCConst.h"

namespace mirvala::test {
namespace {

// Packs an item's text the way a notification carries it. The number in front stays 0, since the
// frame takes the tab's id from the text.
TabRow rowOf(const QString& text)
{
    return {0, ByteWriter().utf(text).data()};
}

TEST(TabBarItem, TravelsAsLengthPrefixedXmlInBase64)
{
    const TabBarItem item{"show.whiteboard", 7, 11, true, 12};
    const QByteArray xml = "<TabBar><openList><item><TabType>show.whiteboard</TabType><TabID>7</TabID><OwnerID>11"
                           "</OwnerID><visible>true</visible><sendID>12</sendID></item></openList></TabBar>";

    // The xml is 164 bytes long, so the length in front is the two bytes 00 A4. The fixed 00 holds
    // while the sample stays below 256 bytes.
    EXPECT_EQ(Base64::decode(item.toText()), hex("00") + char(xml.size()) + xml);
    EXPECT_EQ(TabBarItem::read(rowOf(item.toText())), item);
    // Line breaks go in where two tags meet, so the values are untouched and the item read back
    // must still be equal.
    EXPECT_EQ(TabBarItem::read(rowOf(Base64::encode(QByteArray(xml).replace("><", ">\n  <")))), item);
    // Nothing is read from an empty row, nor from xml that has no item and ends before its root is
    // closed.
    EXPECT_FALSE(TabBarItem::read({}));
    EXPECT_FALSE(TabBarItem::read(rowOf(Base64::encodeString("<TabBar><openList/>"))));
}

class TabBarTest : public FrameTest {
protected:
    void SetUp() override
    {
        // The tests open boards at once, so the fixture waits until the connection has an id to
        // give. The call itself takes one, which is how ANewTabWaitsForAnId empties the supply.
        joinAsHost();
        ASSERT_EVENTUALLY(meeting().conference().unique_id());
    }

    int newWhiteboard()
    {
        const size_t before = updates.size();
        frame.send(RCMainFrameEvent::NEW_WHITEBOARD_PAGE);
        // A switch brings two rows, the old tab hidden and then the new one shown. Waiting for a
        // visible last row skips the moment between them, and the size taken before keeps a row of
        // an earlier switch from ending the wait.
        EXPECT_EVENTUALLY(updates.size() > before && TabBarItem::read(updates.back())->visible);
        return frame.currentTabID();
    }

    /// Two new boards, the first of them closed here: the closed one and the open one.
    std::pair<int, int> twoBoardsTheFirstClosed()
    {
        const int closed = newWhiteboard();
        const int open = newWhiteboard();
        // The second board is on show by now, so the close meets a hidden tab. The callers need
        // the wait that follows: what a classmate writes afterwards is then later than the close
        // on this node.
        frame.send(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE, {closed});
        EXPECT_EVENTUALLY(!frame.whiteboard()->containsID(closed));
        return {closed, open};
    }

    // Both recorders listen from construction, before SetUp joins, so rows that the join brings
    // are in them too. A test that counts rows clears them first or allows for that.
    Recorder<TabRow> inserts{facade, notify::NEW_TAB_BAR};
    Recorder<TabRow> updates{facade, notify::UPDATE_TAB_BAR};
};

TEST_F(TabBarTest, ANewTabIsShownAndTheOneBeforeItHidden)
{
    const int first = newWhiteboard();
    updates.clear();
    const int second = newWhiteboard();

    const int self = config().nodeID;
    ASSERT_EQ(updates.size(), 2);
    EXPECT_EQ(TabBarItem::read(updates[0]), (TabBarItem{"show.whiteboard", first, self, false, self}));
    EXPECT_EQ(TabBarItem::read(updates[1]), (TabBarItem{"show.whiteboard", second, self, true, self}));

    // The two rows sent here differ in their sender alone. Under this node's own id the row is an
    // echo and the second board stays; under 5, another node, it moves the frame to the first.
    facade.send(notify::UPDATE_TAB_BAR, rowOf(TabBarItem{"show.whiteboard", first, self, true, self}.toText()));
    EXPECT_EQ(frame.currentTabID(), second) << "the echo of an own switch moves nothing";
    facade.send(notify::UPDATE_TAB_BAR, rowOf(TabBarItem{"show.whiteboard", first, self, true, 5}.toText()));
    EXPECT_EQ(frame.currentTabID(), first);
}

TEST_F(TabBarTest, ANewTabWaitsForAnId)
{
    // Takes ids until none is left, so that the board asked for next finds the supply empty.
    while (meeting().conference().unique_id()) {
    }
    frame.send(RCMainFrameEvent::NEW_WHITEBOARD_PAGE);
    EXPECT_EVENTUALLY(frame.shown());
    // The request is neither dropped nor repeated: it waits for new ids and then makes a single
    // tab.
    EXPECT_EQ(inserts.size(), 1);
}

TEST_F(TabBarTest, ATabAskedForBeforeANewLinkHasJoinedLeavesNoTrace)
{
    QObject listener;
    // The socket comes up before the class is joined again, which CONNECTTED reports. This asks
    // for a board in exactly that gap.
    facade.listen(notify::SOCKET_UP, &listener, [this] { frame.send(RCMainFrameEvent::NEW_WHITEBOARD_PAGE); });
    // Made after the first join, so an entry in it means the rejoin.
    Recorder rejoins(facade, notify::CONNECTTED);
    servers.conferences().stop();
    ASSERT_EVENTUALLY(config().offline);
    ASSERT_TRUE(servers.conferences().restart());
    // The comma moves the test clock on by 200 ms at each poll, so that waits measured on it run
    // out, and leaves the right-hand side as the condition.
    ASSERT_EVENTUALLY((Clock::advance(200ms), !rejoins.empty()));

    // The restarted server may also get back a tab that the class had before, such as its prepared document; of
    // boards there is only the one asked for now.
    const auto boards = [&] {
        // A set, because one board sends a row whenever it is shown or hidden and must count once.
        QSet<int> ids;
        for (const TabRow& row : updates) {
            if (const auto item = TabBarItem::read(row); item && item->type == "show.whiteboard")
                ids.insert(item->tabID);
        }
        return ids;
    };
    frame.send(RCMainFrameEvent::NEW_WHITEBOARD_PAGE);
    EXPECT_EVENTUALLY(!boards().isEmpty());
    // The wait above ends with the first board. The pause gives a second one, from the request
    // made too early, time to show up before the count.
    settle(300ms);
    EXPECT_EQ(boards().size(), 1);
    EXPECT_EQ(frame.whiteboard()->items().size(), 1);
}

TEST_F(TabBarTest, ADrawingOpensItsBoardUnlessThatWasClosed)
{
    // No tab was made for board 77; the drawing alone opens it. After the deletion the same row
    // must bring back neither the view nor the mediator.
    facade.send(notify::WBD_UPDATE, {0, 77, ""});
    EXPECT_TRUE(frame.whiteboard()->containsID(77));

    facade.send(notify::DELETE_TAB_BAR, 77);
    facade.send(notify::WBD_UPDATE, {0, 77, ""});
    EXPECT_FALSE(frame.whiteboard()->containsID(77) || facade.hasMediator("77"));
}

// A second node of the class, writing through its own link.
struct Classmate {
    explicit Classmate(quint16 port)
    {
        // Every Classmate joins with the same name and number, so a restart test can leave with
        // one and return with another.
        connection.conference().connect("127.0.0.1", port, "Anna", 70001, QString(Portal::DEMO_CLASS),
                                        HostedConference::TOP_NODE_ID);
    }
    // Runs before the members are destroyed, so the link closes while the dispatcher it was given
    // still exists.
    ~Classmate() { connection.conference().disconnect(); }
    bool ready() const { return connection.isReady() && connection.entities().whiteboard; }

    // The order counts: connection is built on notifications, and requests on both, and they are
    // destroyed in reverse.
    Dispatcher notifications;
    MeetingConnection connection{notifications, [](RCApe&) {}};
    ClassRequests requests{notifications, connection};
};

// A pupil's last stroke can reach the server just after the board was closed, and the server then holds its drawing
// again. Whoever joins later would get a board that nobody else has, so a node that saw the board closed removes it.
TEST_F(TabBarTest, ADrawingThatComesAfterItsBoardWasClosedLeavesNoBoardForLaterComers)
{
    const auto [closed, open] = twoBoardsTheFirstClosed();

    Classmate pupil(servers.conferences().port());
    ASSERT_EVENTUALLY(pupil.ready());
    pupil.requests.SendWhiteBoardRequest(QString::number(closed), RCWhiteBoardApe::CHANGE, "<Surface/>");
    pupil.requests.SendWhiteBoardRequest(QString::number(open), RCWhiteBoardApe::CHANGE, "<Surface/>");

    const HostedConference& conference = servers.conferences().conference(Portal::DEMO_CLASS);
    const auto boards = [&] { return conference.rowIds(RCConst_E::WHITEBOARD_OBJ_TABLE_ID); };
    // That the closed board is missing proves something only after the pupil's writes have landed.
    // The drawing on the open board was sent last over the same link, so its row is the sign to
    // wait for.
    ASSERT_EVENTUALLY(boards().contains(open));
    EXPECT_EVENTUALLY(!boards().contains(closed));
    EXPECT_TRUE(boards().contains(open));
    EXPECT_TRUE(frame.whiteboard()->containsID(open));
}

// A pupil who switches boards just as the shown one is closed hides that one in the same moment; landing after the
// close, that write would give the class its tab again.
TEST_F(TabBarTest, ASwitchThatComesAfterItsBoardWasClosedBringsNoBoardBack)
{
    const auto [closed, open] = twoBoardsTheFirstClosed();

    Classmate pupil(servers.conferences().port());
    ASSERT_EVENTUALLY(pupil.ready());
    const int self = config().nodeID;
    const int anna = pupil.connection.conference().node_id();
    // The host made both boards and stays their owner, while the sender is the pupil, so the host
    // cannot take these rows for echoes of its own.
    pupil.requests.SendUpdateTabBarRequest(closed, TabBarItem{"show.whiteboard", closed, self, false, anna}.toText(),
                                           0);
    pupil.requests.SendUpdateTabBarRequest(open, TabBarItem{"show.whiteboard", open, self, true, anna}.toText(), 1);

    const HostedConference& conference = servers.conferences().conference(Portal::DEMO_CLASS);
    const auto tabs = [&] { return conference.rowIds(RCConst_E::CONFERENCE_OBJ_TABLE_ID); };
    // Looks for the pupil's second row, the open board shown with her as sender. Once it has
    // reached the host, the hiding of the closed board, sent before it, has been through the
    // server.
    const auto switched = [&] {
        return std::ranges::any_of(updates, [&](const TabRow& row) {
            return TabBarItem::read(row) == TabBarItem{"show.whiteboard", open, self, true, anna};
        });
    };
    ASSERT_EVENTUALLY(switched());
    EXPECT_EVENTUALLY(!tabs().contains(closed));
    EXPECT_TRUE(tabs().contains(open));
    EXPECT_FALSE(frame.whiteboard()->containsID(closed) || facade.hasMediator(RCIMediator::nameFor(closed)));
    EXPECT_TRUE(frame.whiteboard()->containsID(open));
}

// After a restart that lost the class's rows, a board whose writer's user is back without it goes from this screen,
// though nobody closed it here and no deletion came. That user may be back through another program, here this one,
// and the writer's own program may still come back and write the board again, after whoever drew on it last has
// written the drawing back: it is the class's then, and this screen shows it again, with the drawing that the server
// holds, and leaves it, and its drawing, to the class.
TEST_F(TabBarTest, ATabTakenDownAfterARestartIsShownAgainAndKeptWhenItsWriterWritesItBack)
{
    constexpr int board = 777;
    const auto writeTab = [](Classmate& program, int writer) {
        program.requests.SendUpdateTabBarRequest(
            board, TabBarItem{"show.whiteboard", board, writer, true, writer}.toText(), 1);
    };
    const auto draw = [](Classmate& program) {
        program.requests.SendWhiteBoardRequest(QString::number(board), RCWhiteBoardApe::CHANGE,
                                               R"(<Surface><GeometryGroup id="shape_square_3" x="30"/></Surface>)");
    };
    // Kept beyond the block because the tab is later written back under the node id of the program
    // that first made it, not under that of the new link.
    int writer = 0;
    {
        Classmate before(servers.conferences().port());
        ASSERT_EVENTUALLY(before.ready());
        writer = before.connection.conference().node_id();
        writeTab(before, writer);
        draw(before);
        // The host must show the board before the block ends and the first program disconnects;
        // otherwise its removal after the restart would prove nothing.
        ASSERT_EVENTUALLY(facade.hasMediator(RCIMediator::nameFor(board)));
    }

    Recorder rejoins(facade, notify::CONNECTTED);
    Recorder<DrawingChange> drawings(facade, notify::WBD_UPDATE);
    servers.conferences().stop();
    ASSERT_EVENTUALLY(config().offline);
    ASSERT_TRUE(servers.conferences().restart());
    ASSERT_EVENTUALLY((Clock::advance(200ms), !rejoins.empty()));
    ASSERT_EVENTUALLY(!facade.hasMediator(RCIMediator::nameFor(board)));

    Classmate back(servers.conferences().port());
    ASSERT_EVENTUALLY(back.ready());
    // The drawing goes first and the tab follows once the host has heard of the drawing, so the
    // reopened board has to fetch what is already there.
    draw(back);
    ASSERT_EVENTUALLY(!drawings.empty());
    writeTab(back, writer);
    EXPECT_EVENTUALLY(frame.whiteboard()->containsID(board) && facade.hasMediator(RCIMediator::nameFor(board)));
    // Leaves the host time to take the board down again, which the checks below would then notice.
    settle(300ms);
    const auto* shown = facade.retrieveMediator<RCIMediator>(RCIMediator::nameFor(board));
    ASSERT_TRUE(shown);
    const auto* boardView = qobject_cast<RCWhiteBoard*>(shown->sharingView());
    ASSERT_TRUE(boardView);
    // The stroke was sent with x="30"; the view writes its data with two decimals, hence 30.00.
    EXPECT_TRUE(boardView->drawingArea()->getWhiteBoardData().contains(R"(x="30.00")"))
        << "the board comes with its drawing";
    const HostedConference& conference = servers.conferences().conference(Portal::DEMO_CLASS);
    // Unlike a board that was closed here, this one must keep both its tab and its drawing on the
    // server.
    EXPECT_TRUE(conference.rowIds(RCConst_E::CONFERENCE_OBJ_TABLE_ID).contains(board));
    EXPECT_TRUE(conference.rowIds(RCConst_E::WHITEBOARD_OBJ_TABLE_ID).contains(board));
}

// So with a document, a film and a web page: when the writer's own program comes back with their tabs after their
// records, each shows what the server holds for it, as whoever enters now sees it, not a wait for a record that came
// already.
TEST_F(TabBarTest, ADocumentAFilmAndAWebPageTakenDownAfterARestartComeBackWithTheirRecords)
{
    constexpr int document = 778, film = 779, page = 780;
    const auto writeTabs = [](Classmate& program, int writer) {
        program.requests.SendUpdateTabBarRequest(
            document, TabBarItem{nameOf(notify::NEW_DOCUMENT), document, writer, false, writer}.toText(), 0);
        program.requests.SendUpdateTabBarRequest(
            film, TabBarItem{nameOf(notify::NEW_MEDIASHARING), film, writer, true, writer}.toText(), 1);
        program.requests.SendUpdateTabBarRequest(
            page, TabBarItem{nameOf(notify::NEW_BROWSER), page, writer, false, writer}.toText(), 2);
    };
    const auto writeRecords = [](Classmate& program) {
        // The records carry the node id of the program that sends them now, while the tabs keep
        // the saved writer's.
        const int self = program.connection.conference().node_id();
        const RCDocData_T lesson{.id = document,
                                 .type = "pdf2swf",
                                 .uri = "http://127.0.0.1/DocSharing/lesson",
                                 .owner = self,
                                 .from = self,
                                 .name = "lesson.pdf"};
        program.requests.SendDocSharingRequest(document, RCDocSharingApe::NT_DOC_OPEN,
                                               RCShareDataPack::packDocData(lesson), true,
                                               RCShareDataPack::packDocPDUData(lesson));
        program.requests.SendMediaSharingRequest(
            film, RCMediaSharingApe::NT_MEDIA_OPEN,
            RCShareDataPack::packMediaData({.id = film,
                                            .url = "http://127.0.0.1/DocSharing/film.mp4",
                                            .owner = self,
                                            .initiator = self,
                                            .status = RCMediaData_T::PAUSE_STATUS}));
        program.requests.SendBrowseRequest(QString::number(page), "https://example.org/lesson");
    };
    // Gives null once the mediator is gone, so it also serves as the test for whether a tab is
    // open.
    const auto viewOf = [&](int tab) -> RCSharingBase* {
        const auto* shown = facade.retrieveMediator<RCIMediator>(RCIMediator::nameFor(tab));
        return shown ? shown->sharingView() : nullptr;
    };
    const auto showsRecords = [&] {
        RCSharingBase* lesson = viewOf(document);
        RCSharingBase* movie = viewOf(film);
        RCSharingBase* web = viewOf(page);
        // The null checks come first because a tab may not be open yet. The name, the player and
        // the address are then the signs that a record has reached its view.
        return lesson && movie && web && lesson->property("docName").toString() == "lesson.pdf" &&
               movie->property("player").value<QQuickItem*>() &&
               web->property("address").toString() == "https://example.org/lesson";
    };
    int writer = 0;
    {
        Classmate before(servers.conferences().port());
        ASSERT_EVENTUALLY(before.ready());
        writer = before.connection.conference().node_id();
        writeTabs(before, writer);
        writeRecords(before);
        ASSERT_EVENTUALLY(showsRecords());
    }

    Recorder rejoins(facade, notify::CONNECTTED);
    servers.conferences().stop();
    ASSERT_EVENTUALLY(config().offline);
    ASSERT_TRUE(servers.conferences().restart());
    ASSERT_EVENTUALLY((Clock::advance(200ms), !rejoins.empty()));
    ASSERT_EVENTUALLY(!viewOf(document) && !viewOf(film) && !viewOf(page));

    Classmate back(servers.conferences().port());
    ASSERT_EVENTUALLY(back.ready());
    // Made only after the old tabs have gone, so an entry in each means that the records of the
    // returning program have arrived, before any tab is written.
    Recorder<RowChange> documents(facade, notify::DOC_UPDATE);
    Recorder<RowChange> films(facade, notify::MEDIASHARING);
    Recorder<WebChange> pages(facade, notify::BROWSER);
    writeRecords(back);
    ASSERT_EVENTUALLY(!documents.empty() && !films.empty() && !pages.empty());
    writeTabs(back, writer);
    // Open tabs are awaited apart from their contents, so a failure tells a tab that never came
    // from one that came without its record.
    ASSERT_EVENTUALLY(viewOf(document) && viewOf(film) && viewOf(page));
    EXPECT_EVENTUALLY(showsRecords()) << "each tab waits for its record";
}

TEST_F(TabBarTest, ClosingATabOfAnyKindReleasesItsMediatorAndItsView)
{
    int tabID = 500;
    for (const auto kind : {notify::NEW_WHITEBOARD, notify::NEW_BROWSER, notify::NEW_EDITOR, notify::NEW_SCREENSHARE}) {
        SCOPED_TRACE(nameOf(kind).toStdString());
        ++tabID;
        const QString name = RCIMediator::nameFor(tabID);
        const int self = config().nodeID;
        meeting().requests().SendNewTabBarRequest(tabID, TabBarItem{nameOf(kind), tabID, self, true, self}.toText());
        ASSERT_EVENTUALLY(facade.hasMediator(name));
        // QPointer turns null when the view is destroyed, so the check after the close covers the
        // object itself and not just its place in the frame.
        const QPointer<RCSharingBase> view = facade.retrieveMediator<RCIMediator>(name)->sharingView();
        ASSERT_TRUE(view);

        frame.send(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE, {tabID});
        EXPECT_EVENTUALLY(!facade.hasMediator(name) && !view);
        for (RCSharingGroupBase* group : {frame.whiteboard(), frame.webpage(), frame.screenShare()})
            EXPECT_FALSE(group->containsID(tabID));
    }
}

TEST_F(TabBarTest, ARecordingIsToldOfEveryOpenTab)
{
    const auto [closed, open] = twoBoardsTheFirstClosed();

    inserts.clear();
    facade.send(notify::STARTED_RECORD);
    newWhiteboard();
    // One row retells the open board and one announces the new one; a third would mean that the
    // closed board was told as well. The retold board must not be added twice, so the group holds
    // two.
    ASSERT_EQ(inserts.size(), 2);
    EXPECT_EQ(inserts.front().tabId, open);
    EXPECT_EQ(frame.whiteboard()->items().size(), 2);
}

TEST_F(TabBarTest, TheRowsThatAreNoTabsComeBackAsTheirNews)
{
    Recorder gifts(facade, notify::UPDATE_LOCAL_GIFT_STATUS);
    config().selfFlowerGiftNum = 3;
    facade.send(notify::UPDATE_SERVER_GITF_STATUS);
    frame.send(RCMainFrameEvent::SWITCH_VIDEO_SHARE, "share.to.videoWin");

    // The swap is asked for after the gift count, so once it shows, the gift news should be in as
    // well: 3 flowers as set above, and 0 eggs.
    ASSERT_EVENTUALLY(frame.calls.contains("swapped"));
    ASSERT_EQ(gifts.size(), 1);
    EXPECT_EQ(std::tie(gifts[0].nodeID, gifts[0].flowers, gifts[0].eggs), std::tuple(config().nodeID, 3, 0));
}

} // namespace
} // namespace mirvala::test
