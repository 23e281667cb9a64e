// The rows and messages of tabs, votes, chat, whiteboards, documents, media and web pages.
#include "ScriptedClass.h"
#include "meeting/values/RCShareDataPack.h"
#include "runtime/Zlib.h"

#include <ranges>

namespace mirvala::test {
namespace {

using namespace RCShareDataPack;

// The upper 16 bits of each object id are the session that report() delivers to, so the table
// constant alone picks the ape that hears a row.
constexpr int TABS = CONFERENCE_OBJ_TABLE_ID, BOARDS = WHITEBOARD_OBJ_TABLE_ID, PAGES = WEBSHARING_OBJ_TABLE_ID;
constexpr int DOCUMENTS = DOCSHARING_OBJ_TABLE_ID, H5 = DOCSHARING_OBJ_TABLE_ID_H5, MEDIA = MEDIA_OBJ_TABLE_ID;

class Sharing : public ScriptedClass {
protected:
    // enterAs() ends by discarding what joining has sent, so the first written() or sent() of a
    // test holds only that test's own traffic.
    void SetUp() override { enterAs("host"); }
};

// Tab 9 is taken through its life, and the expected list is complete and in order. A request that
// is missing from it must therefore have sent nothing, which is how the ignored cases in between
// are checked.
TEST_F(Sharing, RequestsWriteTheirRowsAndClosingATabDeletesThemAll)
{
    requests().SendNewTabBarRequest(9, "é");
    requests().SendUpdateTabBarRequest(9, "", false);
    // One open request with an H5 part makes two rows, first in DOCUMENTS and then in H5, both
    // under the tab's id.
    requests().SendDocSharingRequest(9, "notify.doc.open", "row", true, "h5");
    requests().SendDocSharingRequest(9, "notify.doc.update", "row");
    // Without a row for the first table an update writes nothing, not even the H5 part that it
    // carries.
    requests().SendDocSharingRequest(9, "notify.doc.update", std::nullopt, true, "h5");
    requests().SendMediaSharingRequest(9, "notify.media.open", "row");
    // A negative tab id is dropped, and so is a chat request with an unknown action two lines
    // below.
    requests().SendMediaSharingRequest(-1, "notify.media.open", "row");
    requests().SendChatRequest(0, "notify.chat.update", "free");
    requests().SendChatRequest(0, "something else", "free");
    // The deletes go to all five tables whether or not the tab has a row there: nothing was drawn
    // on board 9, yet BOARDS gets its delete, last of all.
    requests().SendDeleteTabBarRequest(9);
    // A text has a 16-bit length in front, so 65535 bytes is the longest that fits and 65536
    // throws. The throw comes before anything is sent, as the list below has no row for it.
    EXPECT_THROW(requests().SendNewTabBarRequest(9, QString(65536, 'x')), std::range_error);

    // "é" is one character but two bytes in UTF-8, and the length counts bytes: 0002, then c3a9.
    // An empty title is the bare length 0000.
    EXPECT_EQ(written(), (Rows{{INSERT, TABS, 9, 0, hex("0002 c3a9")},
                               {UPDATE, TABS, 9, 0, hex("0000")},
                               {INSERT, DOCUMENTS, 9, 0, "row"},
                               {INSERT, H5, 9, 0, "h5"},
                               {UPDATE, DOCUMENTS, 9, 0, "row"},
                               {INSERT, MEDIA, 9, 0, "row"},
                               {UPDATE, CHAT_OBJ_TABLE_ID, 0, 0, "free"},
                               {DELETE, TABS, 9},
                               {DELETE, DOCUMENTS, 9},
                               {DELETE, H5, 9},
                               {DELETE, MEDIA, 9},
                               {DELETE, BOARDS, 9}}));
}

// Both document rows have the same id 9, but only the one in DOCUMENTS reaches DOC_UPDATE. A
// deletion comes without bytes, so a listener has to check for them before it unpacks anything.
TEST_F(Sharing, OnlyTheFirstDocumentTableIsHeardAndMediaDeletesUseItsWord)
{
    Recorder documents(facade, notify::DOC_UPDATE);
    Recorder media(facade, notify::MEDIASHARING);
    reportRow(INSERT, DOCUMENTS, 9, "row");
    reportRow(INSERT, H5, 9, "h5");
    reportRow(DELETE, MEDIA, 9);

    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].action, "notify.doc.open");
    EXPECT_EQ(media.at(0).action, "notify.doc.delete");
    EXPECT_FALSE(media.at(0).bytes);
}

// Votes, polls and the like live in the tab table under fixed row ids, 1376257 for the poll and
// 1376258 for the vote. Their owner column holds the writer, and the echo is recognised by it.
TEST_F(Sharing, ClassWideRowsAreStampedAndNotEchoedToTheirWriter)
{
    requests().votePublishRequest({.questionType = 1, .optionNumber = 4, .timeLimit = 30});
    requests().startShamLiveRequest({.xmlName = "a"});
    requests().terminatePollRequest();
    // The vote's bytes are tag and value pairs: 08 01, 10 04 and 18 1e for fields 1 to 3, where 1e
    // is the time limit of 30. The second row shows that fields left at their defaults are written
    // too, as 10 00 or 1a 00. A delete has neither owner nor bytes.
    EXPECT_EQ(written(), (Rows{{INSERT, TABS, 1376258, SELF, hex("0801 1004 181e")},
                               {UPDATE, TABS, 1376260, SELF, hex("0a0161 1000 1a00 2000 2a00")},
                               {DELETE, TABS, 1376257}}));

    Recorder tabs(facade, notify::NEW_TAB_BAR);
    Recorder votes(facade, notify::RECEIVE_VOTE_PUBLISH);
    Recorder stops(facade, notify::RECEIVE_VOTE_STOP);
    // A row owned by this node is dropped and the same row owned by HOST is heard. The delete
    // after them has owner 0 and is heard as well. None of the three may appear as a new tab,
    // although they come through the tab table.
    reportRow(INSERT, TABS, VOTE_OBJ_TABLE_ID, "mine", SELF);
    reportRow(UPDATE, TABS, VOTE_OBJ_TABLE_ID, "theirs", HOST);
    reportRow(DELETE, TABS, VOTE_OBJ_TABLE_ID);
    ASSERT_EQ(votes.size(), 1u);
    EXPECT_EQ(votes[0].bytes, "theirs");
    EXPECT_EQ(stops.size(), 1u);
    EXPECT_TRUE(tabs.empty());

    // An answer is no row but a message to the host alone. written() above has already drained the
    // socket, so it is the first envelope that sent() returns.
    requests().commitPollRequest({.title = "quiz"});
    const RCSendDataPdu answer = sent().at(0);
    EXPECT_EQ(std::tuple(answer.type, answer.subType, answer.peer), std::tuple(120, 265, HOST));
}

TEST_F(Sharing, EachClassWideRowHasItsOwnNotifications)
{
    const struct {
        int rowId;
        Topic<OwnedRow> written;
        Topic<int> deleted;
    } rows[] = {
        {POLL_OBJ_TABLE_ID, notify::QUIZ_DELIVER_POLL, notify::QUIZ_TERMINATE_POLL},
        {VOTE_OBJ_TABLE_ID, notify::RECEIVE_VOTE_PUBLISH, notify::RECEIVE_VOTE_STOP},
        {RECORD_OBJ_TABLE_ID, notify::RECEIVE_RECORD_STARTED, notify::RECEIVE_RECORD_STOPED},
        {SHAMLIVE_OBJ_TABLE_ID, notify::RECEIVE_SHAMLIVE_ACTION, notify::RECEIVE_SHAMLIVE_UNACTION},
    };
    // The recorders are made anew for each row id, so their counts start from zero every time.
    // Four reports go in and two writes and one deletion come out, since the first report carries
    // the node's own id as owner.
    for (const auto& [rowId, written, deleted] : rows) {
        Recorder writes(facade, written);
        Recorder deletions(facade, deleted);
        Recorder tabs(facade, notify::NEW_TAB_BAR);
        reportRow(INSERT, TABS, rowId, "mine", SELF);
        reportRow(INSERT, TABS, rowId, "first", HOST);
        reportRow(UPDATE, TABS, rowId, "second", PRESENTER);
        reportRow(DELETE, TABS, rowId);

        ASSERT_EQ(writes.size(), 2u) << rowId;
        EXPECT_EQ(std::tuple(writes[0].owner, writes[0].rowId, writes[0].bytes), std::tuple(HOST, rowId, "first"));
        EXPECT_EQ(std::tuple(writes[1].owner, writes[1].bytes), std::tuple(PRESENTER, "second"));
        EXPECT_EQ(deletions, std::vector{rowId});
        EXPECT_TRUE(tabs.empty());
    }

    // An answered quiz names its sender by the link it came on.
    Recorder answers(facade, notify::QUIZ_COMMIT_POLL);
    // The quiz is passed on undecoded: the listener gets the very bytes that came in, next to the
    // sender of the envelope.
    const QByteArray answer = encodePdu(RCVotingPollRecordPdu{.title = "quiz"});
    receive(CONFERENCE_SESSION_ID, RCPDU_VOTING_POLL_RECORD, answer, PUPIL);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(std::tuple(answers[0].bytes, answers[0].initiator), std::tuple(answer, PUPIL));
}

TEST_F(Sharing, OnlyChatThatIsNotPublicIsAddressed)
{
    // The initiator 99 is overwritten with the node's own 7 before sending, as 08 07 shows. The
    // peer 5 of a public message stays inside the message as 10 05, while the envelope goes to
    // peer 0. Only the second message, which isn't public, has its peer on the envelope too.
    requests().SendChatNotify({._initiator = 99, ._peer = 5, ._is_public = true, ._data = "a", ._userName = "n"});
    requests().SendChatNotify({._peer = 5});
    const auto envelopes = sent();
    EXPECT_EQ(std::tuple(envelopes.at(0).type, envelopes.at(0).peer), std::tuple(125, 0));
    EXPECT_EQ(envelopes.at(0).data, hex("0807 1005 1801 220161 2800 32016e"));
    EXPECT_EQ(std::tuple(envelopes.at(1).type, envelopes.at(1).peer), std::tuple(120, 5));

    Recorder messages(facade, notify::CHAT_MESSAGE);
    // Field 4 announces 0x7f, or 127, bytes and none follow, so the message is dropped without a
    // notification. The next one is valid but names no initiator, and the sender of the envelope
    // is filled in.
    receive(CHAT_SESSION_ID, RCPDU_CHAT_SEND_DATA_REQUEST, hex("22 7f"), PUPIL);
    receive(CHAT_SESSION_ID, RCPDU_CHAT_SEND_DATA_REQUEST, hex("220161"), PUPIL);
    // Nobody speaks in the host's name.
    receive(CHAT_SESSION_ID, RCPDU_CHAT_SEND_DATA_REQUEST, encodePdu(RCChatSendDataRequestPdu{HOST, 0, true, "b"}),
            PUPIL);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].data._initiator, PUPIL);
    EXPECT_EQ(messages[1].data._initiator, PUPIL);
}

TEST_F(Sharing, WhiteboardRowsAreCompressedAndOnlyOthersAreHeard)
{
    // Only the change becomes a row. Opening a board writes nothing, hence one row for two
    // requests.
    requests().SendWhiteBoardRequest("42", RCWhiteBoardApe::CHANGE, "é");
    requests().SendWhiteBoardRequest("42", RCWhiteBoardApe::OPEN, "");
    const Rows rows = written();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::tuple(rows[0].operation, rows[0].rowId, rows[0].owner), std::tuple(UPDATE, 42, 0));
    // Unpacked, the row is the tab "42" with its length, one byte for the action, the writer as 32
    // bits, and the text. The text has no length of its own: it runs to the end of the bytes.
    EXPECT_EQ(zlib::uncompress(rows[0].bytes), hex("0002 3432 02 00000007 c3a9"));

    Recorder drawings(facade, notify::WBD_UPDATE);
    Recorder annotations(facade, notify::DOC_ANNOTATION);
    // Five rows come in and two are heard. The first is this node's own coming back, the second
    // can't be uncompressed, and the third is from PUPIL (0x16 is 22) but has another action byte
    // than a change. The fourth is a pupil's change and is drawn, even as an insert. The last, in
    // row 43009, goes to the annotations and not to the drawings.
    reportRow(UPDATE, BOARDS, 42, rows[0].bytes);
    reportRow(UPDATE, BOARDS, 42, "no zlib stream");
    reportRow(INSERT, BOARDS, 42, zlib::compress(hex("0002 3432 03 00000016")));
    reportRow(INSERT, BOARDS, 42, zlib::compress(hex("0002 3432 02 00000016 c3a9")));
    reportRow(UPDATE, BOARDS, 43009, zlib::compress(hex("0000 04 00000016")));
    ASSERT_EQ(drawings.size(), 1u);
    EXPECT_EQ(drawings[0].text, "é");
    EXPECT_EQ(annotations.at(0).rowId, 43009);
}

// Any program can write a board in another's name. The named node must see what everybody else sees, or a pupil could
// draw on the class's board with only its teacher not seeing it.
TEST_F(Sharing, ABoardRowInTheOwnNameThatThisNodeDidNotWriteIsShown)
{
    Recorder drawings(facade, notify::WBD_UPDATE);
    // The writer in these bytes is 00000007, this node itself. A number alone can't tell an echo
    // from a row that somebody else wrote, so the node has to compare with what it sent.
    const auto row = [](const QByteArray& text) { return zlib::compress(hex("0002 3432 02 00000007") + text); };
    reportRow(UPDATE, BOARDS, 42, row("forged"));

    requests().SendWhiteBoardRequest("42", RCWhiteBoardApe::CHANGE, "first");
    requests().SendWhiteBoardRequest("42", RCWhiteBoardApe::CHANGE, "second");
    const Rows rows = written();
    ASSERT_EQ(rows.size(), 2u);
    // Not shown: the node's own two drawings are still on their way and will replace it at the
    // server.
    reportRow(UPDATE, BOARDS, 42, row("forged while the own ones are on their way"));
    // The later drawing coming back settles the earlier one too. From here on nothing is
    // outstanding, so even the bytes of rows[0] count as news and appear as "first".
    reportRow(UPDATE, BOARDS, 42, rows[1].bytes); // the server kept only the later of the two
    reportRow(UPDATE, BOARDS, 42, rows[0].bytes); // handed back again by another program
    reportRow(UPDATE, BOARDS, 42, row("forged again"));

    ASSERT_EQ(drawings.size(), 3u);
    EXPECT_EQ(drawings[0].text, "forged");
    EXPECT_EQ(drawings[1].text, "first");
    EXPECT_EQ(drawings[2].text, "forged again");
}

// A stalled link holds back many drawings of one board, more than the node remembers. While any is on its way a
// classmate's drawing is replaced by it, and once the last is back the classmate's next drawing is shown at once.
TEST_F(Sharing, ABoardDrawnFastOnAStalledLinkHearsTheClassOnceItsDrawingsAreBack)
{
    Recorder drawings(facade, notify::WBD_UPDATE);
    const auto pupils = [](const QByteArray& text) { return zlib::compress(hex("0002 3432 02 00000016") + text); };
    // All forty go out before any comes back, which is what a stalled link looks like to the node.
    for (int stroke = 0; stroke < 40; ++stroke)
        requests().SendWhiteBoardRequest("42", RCWhiteBoardApe::CHANGE, QString("stroke %1").arg(stroke));
    const Rows rows = written();
    ASSERT_EQ(rows.size(), 40u);

    // The first 39 come back and stroke 39, the last, remains outstanding. The pupil's drawing
    // that follows must stay hidden for that one stroke alone, and the return of the stroke must
    // lift this at once, without any time passing.
    for (const WrittenRow& row : rows | std::views::take(39))
        reportRow(UPDATE, BOARDS, 42, row.bytes);
    reportRow(UPDATE, BOARDS, 42, pupils("replaced by the last stroke"));
    reportRow(UPDATE, BOARDS, 42, rows.back().bytes);
    reportRow(UPDATE, BOARDS, 42, pupils("drawn after it"));

    ASSERT_EQ(drawings.size(), 1u);
    EXPECT_EQ(drawings[0].text, "drawn after it");
}

// A drawing that the node no longer remembers, coming back long after it went, is still older than the remembered ones
// behind it. Shown, it would put an earlier state of the teacher's own board over what she drew since, and her next
// stroke would send that earlier state to the class.
TEST_F(Sharing, ABoardDrawingForgottenOnALongStalledLinkIsNotShownToItsWriter)
{
    Recorder drawings(facade, notify::WBD_UPDATE);
    const auto pupils = [](const QByteArray& text) { return zlib::compress(hex("0002 3432 02 00000016") + text); };
    for (int stroke = 0; stroke < 40; ++stroke)
        requests().SendWhiteBoardRequest("42", RCWhiteBoardApe::CHANGE, QString("stroke %1").arg(stroke));
    const Rows rows = written();
    ASSERT_EQ(rows.size(), 40u);

    // The clock has been frozen since connectAs(), so the drawings age by this step only. All
    // forty then return late, and none may be shown, whether the node still remembers it or not.
    Clock::advance(15s);
    for (const WrittenRow& row : rows)
        reportRow(UPDATE, BOARDS, 42, row.bytes);
    EXPECT_TRUE(drawings.empty());

    // The late echoes must not leave the board blocked: once they are through, a classmate's
    // drawing is shown again.
    reportRow(UPDATE, BOARDS, 42, pupils("drawn after them"));
    ASSERT_EQ(drawings.size(), 1u);
    EXPECT_EQ(drawings[0].text, "drawn after them");
}

// Enters as a presenter with data held back to match the video. A drawing by somebody else is then
// not shown when it arrives but only after the clock has moved on: not yet after 300 ms, but
// surely after 2 s more.
class SharingOnAPupilsClock : public ScriptedClass {
protected:
    void SetUp() override
    {
        enterAs("presenter");
        config().syncDataMedia = true;
        config().bufferLength = 1;
    }

    static QByteArray teachers(int board, const QByteArray& text)
    {
        // 00000014 is 20, the HOST. The board number is also written into the bytes as text, so it
        // has to be the same as the row id passed to reportRow().
        return zlib::compress(utf(QString::number(board)) + hex("02 00000014") + text);
    }
};

// A pupil's class waits for the teacher's video, but her own drawing goes out at once. The teacher's drawing that came
// in before it and still waits is older than it at the server: shown, it would take her stroke off her own board,
// where everybody else keeps it, and her next stroke would take it off theirs.
TEST_F(SharingOnAPupilsClock, AHeldDrawingThatTheOwnLaterOneReplacedIsNotShown)
{
    Recorder drawings(facade, notify::WBD_UPDATE);
    reportRow(UPDATE, BOARDS, 42, teachers(42, "the teacher's, replaced"));
    reportRow(UPDATE, BOARDS, 43, teachers(43, "another board's"));
    Clock::advance(300ms);
    requests().SendWhiteBoardRequest("42", RCWhiteBoardApe::CHANGE, "the pupil's");
    const Rows rows = written();
    ASSERT_EQ(rows.size(), 1u);
    // The return of the own row shows where the server put it: after the first drawing of board 42
    // and before the next one. It removes the former from what waits and leaves the latter, and it
    // doesn't touch board 43.
    reportRow(UPDATE, BOARDS, 42, rows[0].bytes);
    reportRow(UPDATE, BOARDS, 42, teachers(42, "the teacher's, drawn after it"));
    EXPECT_TRUE(drawings.empty());

    Clock::advance(2s);
    // What is left comes out in the order of arrival, board 43 before the later drawing of board
    // 42.
    ASSERT_EQ(drawings.size(), 2u);
    EXPECT_EQ(std::tuple(drawings[0].rowId, drawings[0].text), std::tuple(43, "another board's"));
    EXPECT_EQ(std::tuple(drawings[1].rowId, drawings[1].text), std::tuple(42, "the teacher's, drawn after it"));
}

// So the pupil's board shows what the teacher drew on it before her own drawing of it goes out, and that holds it.
TEST_F(SharingOnAPupilsClock, WhatWaitsForABoardIsShownBeforeTheBoardIsWritten)
{
    Recorder drawings(facade, notify::WBD_UPDATE);
    for (const char* text : {"first", "second"}) {
        reportRow(UPDATE, BOARDS, 42, teachers(42, text));
        reportRow(UPDATE, BOARDS, 43, teachers(43, text));
    }
    // Releasing is per board. Both drawings held for 42 are shown at once and in order, while
    // those for 43, which arrived in between, go on waiting for the clock.
    requests().releaseHeldDrawing("42");
    ASSERT_EQ(drawings.size(), 2u);
    EXPECT_EQ(std::tuple(drawings[0].rowId, drawings[0].text, drawings[1].text), std::tuple(42, "first", "second"));

    Clock::advance(2s);
    ASSERT_EQ(drawings.size(), 4u);
    EXPECT_EQ(std::tuple(drawings[2].rowId, drawings[2].text, drawings[3].text), std::tuple(43, "first", "second"));
}

TEST_F(Sharing, TheLaserPenIsAMessageThatItsSenderIgnores)
{
    requests().SendWhiteBoardRequest("42", RCWhiteBoardApe::LASER_PEN, "{}");
    const RCSendDataPdu pen = sent().at(0);
    EXPECT_EQ(std::tuple(pen.type, pen.subType, pen.channelId), std::tuple(125, 259, 18));
    // The pen's data is 0c, or 12, bytes long: the tab "42" with its length (4 bytes), a 32-bit 5
    // (4 bytes) and the text "{}" with its length (4 bytes).
    EXPECT_EQ(pen.data, hex("0807 1000 1801 220c 00023432 00000005 00027b7d"));

    Recorder moves(facade, notify::WBD_LASER_PEN);
    // One of three is heard. The first is the node's own. The second announces a text of two bytes
    // and ends there. The third lacks its first two bytes, 08 07, and with them the initiator.
    receive(WHITEBOARD_SESSION_ID, RCPDU_CONFERENCE_SEND_DATA_REQUEST, pen.data, SELF);
    receive(WHITEBOARD_SESSION_ID, RCPDU_CONFERENCE_SEND_DATA_REQUEST, hex("2202 0002"), PUPIL);
    receive(WHITEBOARD_SESSION_ID, RCPDU_CONFERENCE_SEND_DATA_REQUEST, pen.data.sliced(2), PUPIL);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(std::tuple(moves[0].tab, moves[0].text), std::tuple("42", "{}"));
    EXPECT_EQ(moves[0].sender, PUPIL) << "a message without its own initiator is the envelope's";
}

TEST_F(Sharing, AWebPageWaitsForAnIdAndThenKeepsItsRow)
{
    // Tab "9" and address "u", each with its length, then the writer 7. A status may follow, with
    // a 32-bit length.
    const QByteArray row = hex("0001 39 0001 75 00000007");
    requests().SendBrowseRequest("9", "u");
    EXPECT_EQ(written(), Rows{});
    // The request was kept, not lost: it goes out as soon as there are ids. They are handed out
    // from the top, 3999 first and 3998 next.
    meeting->conference().add_unique_ids(3000, 4000);
    EXPECT_EQ(written(), (Rows{{INSERT, PAGES, 3999, SELF, row}}));

    Recorder pages(facade, notify::BROWSER);
    reportRow(INSERT, PAGES, 3999, row + hex("00000002 6162"));
    // A status of 9 bytes is announced and 2 are there, so the whole row is dropped.
    reportRow(INSERT, PAGES, 3000, row + hex("00000009 6162"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].page.value().status, "ab");

    // The same tab and address again update row 3999. The same address in tab 8 takes a row of its
    // own, so the address alone doesn't decide here. The last request is too long for a 16-bit
    // length and is dropped quietly, without a throw.
    requests().SendBrowseRequest("9", "u");
    requests().SendBrowseRequest("8", "u");
    requests().SendBrowseRequest("8", QString(70000, 'u'));
    EXPECT_EQ(written(),
              (Rows{{UPDATE, PAGES, 3999, 0, row}, {INSERT, PAGES, 3998, SELF, hex("0001 38 0001 75 00000007")}}));
}

TEST_F(Sharing, TheWebHistoryKeepsTheLatestRowOfEachAddress)
{
    // The cast isn't checked at run time, so the session id must be that of web sharing.
    auto& web = static_cast<RCWebSharingApe&>(*meeting->conference().get_ape(WEBSHARING_SESSION_ID));
    Recorder pages(facade, notify::BROWSER);
    reportRow(INSERT, PAGES, 3001, packWebRow("9", "a", PUPIL));
    reportRow(INSERT, PAGES, 3002, packWebRow("9", "b", PUPIL) + hex("00000003")); // too short for a status
    // Ten updates of one row are ten notifications but one history entry, which ends with the last
    // status, "9".
    for (int update = 0; update < 10; ++update)
        reportRow(UPDATE, PAGES, 3001, packWebRow("9", "a", PUPIL, QByteArray::number(update)));
    reportRow(UPDATE, PAGES, 3003, packWebRow("9", "c", PUPIL)); // an address that was never inserted
    reportRow(DELETE, PAGES, 3002);

    // Two inserts, ten updates, the update of 3003 and the delete make 14. Row 3003 is announced
    // like the others but doesn't enter the history.
    ASSERT_EQ(pages.size(), 14u);
    EXPECT_EQ(pages[12].page.value().uri, "c");
    EXPECT_EQ(std::tuple(pages[13].rowId, pages[13].page.has_value()), std::tuple(3002, false));
    const auto addresses = web.history() | std::views::transform([](const RCWebData_T& page) {
                               return std::tuple(page.id, page.uri, page.status);
                           });
    // The later insert stands first, and the updates of 3001 haven't moved it forward. Row 3002 is
    // still listed after its deletion.
    EXPECT_EQ(std::vector(addresses.begin(), addresses.end()),
              (std::vector<std::tuple<qint32, QString, QByteArray>>{{3002, "b", ""}, {3001, "a", "9"}}));

    // Both go by the address alone, and a deleted page is still known by it.
    web.update_show("8", "a", "st");
    web.delete_url("b");
    web.update_show("8", "z", "st");
    web.delete_url("z");
    // Tab and status are new, but the row keeps PUPIL as its writer. The address "z" isn't in the
    // history, so neither call for it sends anything.
    EXPECT_EQ(written(), (Rows{{UPDATE, PAGES, 3001, 0, packWebRow("8", "a", PUPIL, "st")}, {DELETE, PAGES, 3002}}));
}

TEST(ShareDataPack, MediaRecordsHaveAnOptionalTail)
{
    const RCMediaData_T media{1, "é", 2, 3, 257, "seek", "5", 2, "f", 640, 480};
    // 257 is 00000101, which shows the byte order: the highest byte comes first.
    const QByteArray fixed = hex("00000001 0002c3a9 00000002 00000003 00000101 00047365656b 000135 00000002");
    const QByteArray whole = fixed + hex("000166 00000280 000001e0");
    EXPECT_EQ(packMediaData(media), whole);
    EXPECT_EQ(unpackMediaData(whole + "more"), media);
    // The tail, which is a text and two sizes, may be missing as a whole, and its fields then keep
    // their defaults. Cut by one byte it is an error, just like a cut in the fixed part, whereas
    // extra bytes behind it are ignored.
    EXPECT_EQ(unpackMediaData(fixed), (RCMediaData_T{1, "é", 2, 3, 257, "seek", "5", 2}));
    EXPECT_THROW(unpackMediaData(fixed.chopped(1)), DecodeError);
    EXPECT_THROW(unpackMediaData(whole.chopped(1)), DecodeError);
}

TEST(ShareDataPack, ADocumentsStatusIsTakenOnlyWhole)
{
    RCDocData_T document{1, "t", "u", -1, 3, "n", "abc"};
    const QByteArray fixed = hex("00000001 000174 000175 ffffffff 00000003 00016e");
    EXPECT_EQ(packDocData(document), fixed + hex("00000003 616263"));
    EXPECT_EQ(unpackDocData(fixed + hex("00000003 616263 64")), document);

    document.status.clear();
    // No tail, an empty status, one byte too few for the length 4, and the length -1: each gives
    // an empty status without an error. Only a tail too short to hold the 32-bit length throws, as
    // the two bytes below do.
    for (const char* tail : {"", "00000000 61", "00000004 616263", "ffffffff 61"})
        EXPECT_EQ(unpackDocData(fixed + hex(tail)), document) << tail;
    EXPECT_THROW(unpackDocData(fixed + hex("0000")), DecodeError);
}

TEST(ShareDataPack, TheMessageFormCarriesThePageButDoesNotGiveItBack)
{
    const QByteArray bytes = packDocPDUData({1, "t", "u", -1, 3, "n", "abc", 5, 12.7, -3.9});
    // Field 4 is -1 as five bytes, not ten, since it is written as a 32-bit number. The page
    // values lose their fractions towards zero: 12.7 becomes 0c, or 12, and -3.9 becomes -3. The
    // status "abc" isn't in these bytes at all.
    EXPECT_EQ(bytes, hex("0801 120174 1a0175 20ffffffff0f 2803 32016e 3805 400c 48fdffffff0f 5000 5800"));
    EXPECT_EQ(unpackDocPDUData(bytes), (RCDocData_T{1, "t", "u", -1, 3, "n"}));
}

} // namespace
} // namespace mirvala::test
