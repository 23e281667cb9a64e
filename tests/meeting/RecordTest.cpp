// What a recording keeps of a class, and how it is played back.
#include "ScriptedClass.h"
#include "devserver/http/HttpServer.h"
#include "foundation/Base64.h"
#include "meeting/record/RecordData.h"
#include "meeting/values/RCShareDataPack.h"

#include <QtEndian>

namespace mirvala::test {
namespace {

using Objects = std::vector<amf::Object>;

QString packed(const QByteArray& bytes)
{
    return RecordData::convertByteArrayToString(bytes);
}

QString tabText(int sender, const char* visible)
{
    return Base64::encodeString(
        QString("<TabBar><openList><item><sendID>%1</sendID><visible>%2</visible></item></openList></TabBar>")
            .arg(sender)
            .arg(visible));
}

class Recording : public ScriptedClass {
protected:
    void SetUp() override
    {
        enterAs("host");
        config().enableRecord = true;
    }

    Objects recorded() { return std::exchange<Objects>(objects, {}); }

    /// Whether each document update recorded since the last look turns the page.
    QStringList turns()
    {
        QStringList turns;
        for (const amf::Object& object : recorded()) {
            const amf::Value& turn = object["subType"];
            turns << (turn.isNull() ? "unknown" : turn.toBool() ? "turn" : "stay");
        }
        return turns;
    }

    Recorder<amf::Object> objects{facade, notify::RECORD_DATA};
};
using Replay = ScriptedClass;

TEST_F(Recording, KeepsTheOwnRequests)
{
    Recorder redraws(facade, notify::WBD_ANNOTATION_DRAWN);
    requests().SendNewTabBarRequest(9, "tab");
    requests().SendUpdateTabBarRequest(9, "hidden", false);
    requests().SendUpdateTabBarRequest(9, "shown", true);
    requests().SendDocSharingRequest(9, "notify.doc.update", "row", false, "h5");
    requests().SendMediaSharingRequest(9, "notify.media.update", "row", ClassRequests::BACKGROUND_MUSIC);
    requests().saveMediaSharingRequest(0, "notify.media.update", {}, ClassRequests::BACKGROUND_MUSIC, true);
    requests().SendWhiteBoardRequest("9217", RCWhiteBoardApe::DOC_ANNOTATION, "ink");
    requests().SendWhiteBoardRequest("PG_9", RCWhiteBoardApe::LASER_PEN, "{}");
    requests().SendBrowseRequest("9", "u");
    requests().SendChatNotify({});
    requests().SendDeleteTabBarRequest(9);

    EXPECT_EQ(recorded(),
              (Objects{{{"type", "tabbar.new"}, {"param1", 9}, {"param2", "tab"}},
                       {{"type", "tabbar.update"}, {"param1", 9}, {"param2", "shown"}, {"visible", 1}},
                       {{"type", "doc.update"},
                        {"param1", "notify.doc.update"},
                        {"param2", 9},
                        {"param3", packed("row")},
                        {"param4", packed("h5")},
                        {"subType", false}},
                       {{"type", "media.update"}, {"param1", "notify.media.update"}, {"param2", 0}, {"musicType", 1}},
                       {{"type", "doc.annotation"}, {"param2", 9217}, {"param3", "ink"}},
                       {{"type", "whiteboard.laser.pen"}, {"param1", "PG_9"}, {"param2", 0}, {"param3", "{}"}},
                       {{"type", "browser"}, {"param3", packed(hex("0001 39 0001 75 00000007"))}},
                       {{"type", "tabbar.delete"}, {"param1", 9}}}));
    EXPECT_EQ(redraws.size(), 1u);

    config().enableRecord = false;
    requests().SendDocSharingRequest(9, "notify.doc.update", "row");
    EXPECT_TRUE(objects.empty());
    EXPECT_EQ(redraws.size(), 1u);
}

TEST_F(Recording, CapturesThePresentersContentAndEverybodysChat)
{
    Recorder documents(facade, notify::DOC_UPDATE);
    const QByteArray presentersRow = RCShareDataPack::packDocData({.from = PRESENTER});
    for (const QByteArray& row : {RCShareDataPack::packDocData({.from = PUPIL}), QByteArray("bad"), presentersRow})
        reportRow(UPDATE, DOCSHARING_OBJ_TABLE_ID, 9, row);
    reportRow(DELETE, DOCSHARING_OBJ_TABLE_ID, 9);
    EXPECT_EQ(documents.size(), 4u);

    reportRow(UPDATE, MEDIA_OBJ_TABLE_ID, 9, RCShareDataPack::packMediaData({.owner = PRESENTER, .initiator = SELF}));
    reportRow(UPDATE, CONFERENCE_OBJ_TABLE_ID, 9, utf(tabText(SELF, "true")));
    reportRow(UPDATE, CONFERENCE_OBJ_TABLE_ID, 9, utf(tabText(PRESENTER, "false")));
    const QByteArray whisper = encodePdu(RCChatSendDataRequestPdu{PUPIL, HOST, true, utf("hi")});
    receive(CHAT_SESSION_ID, RCPDU_CHAT_SEND_DATA_REQUEST, whisper);

    EXPECT_EQ(
        recorded(),
        (Objects{{{"type", "doc.update"},
                  {"param1", "notify.doc.update"},
                  {"param2", 9},
                  {"param3", packed(presentersRow)},
                  {"subType", false}},
                 {{"type", "tabbar.update"}, {"param1", 9}, {"param2", tabText(PRESENTER, "false")}, {"visible", 0}},
                 // A line to one person keeps its addressee, so that a player shows it to nobody else.
                 {{"type", "chat.notify"}, {"param3", packed(hex("00026869 00000016 01 00000014") + utf("Pupil"))}}}));

    config().isOpenShamLive = true;
    receive(CHAT_SESSION_ID, RCPDU_CHAT_SEND_DATA_REQUEST, whisper);
    EXPECT_TRUE(objects.empty());
}

// The server's rows do not say whether they turn the page, so the host compares the page with the last one it saw of
// that document. Recorded as no turn, the presenter's pages would be missing from the player's list of pages, and a
// jump into the recording would show the page that the host turned to last.
TEST_F(Recording, TellsThePresentersPageTurnsFromTheOtherUpdates)
{
    const auto row = [](int from, qint32 page) {
        QByteArray status(6, '\0');
        qToBigEndian(page, status.data());
        return RCShareDataPack::packDocData({.from = from, .status = status});
    };

    reportRow(UPDATE, DOCSHARING_OBJ_TABLE_ID, 9, row(PRESENTER, 3));
    reportRow(UPDATE, DOCSHARING_OBJ_TABLE_ID, 9, row(PRESENTER, 3));
    reportRow(UPDATE, DOCSHARING_OBJ_TABLE_ID, 9, row(PRESENTER, 4));
    EXPECT_EQ(turns(), QStringList({"turn", "stay", "turn"})) << "a page seen first, a scroll, a turn";

    // The host's own turn is recorded as the host makes it; the presenter who follows on that page turns nothing.
    reportRow(UPDATE, DOCSHARING_OBJ_TABLE_ID, 9, row(SELF, 7));
    reportRow(UPDATE, DOCSHARING_OBJ_TABLE_ID, 9, row(PRESENTER, 7));
    reportRow(UPDATE, DOCSHARING_OBJ_TABLE_ID, 10, row(PRESENTER, 7));
    EXPECT_EQ(turns(), QStringList({"stay", "turn"})) << "each document has its own page";

    // A document closed and shared again begins anew; a page shown before the recording began is known to it.
    reportRow(DELETE, DOCSHARING_OBJ_TABLE_ID, 9);
    reportRow(UPDATE, DOCSHARING_OBJ_TABLE_ID, 9, row(PRESENTER, 7));
    config().enableRecord = false;
    reportRow(UPDATE, DOCSHARING_OBJ_TABLE_ID, 10, row(PRESENTER, 2));
    config().enableRecord = true;
    reportRow(UPDATE, DOCSHARING_OBJ_TABLE_ID, 10, row(PRESENTER, 2));
    EXPECT_EQ(turns(), QStringList({"turn", "stay"}));
}

// A presentation keeps its slide and step in the status, and the shared editor its text: every change of them moves
// what the class sees, as the host's own steps and edits are recorded. Read as a page, their first bytes hardly change.
TEST_F(Recording, TellsThePresentersStepsAndEditsFromTheOtherUpdates)
{
    const auto row = [](const QString& type, const QString& shown) {
        return RCShareDataPack::packDocData({.type = type, .from = PRESENTER, .status = utf(shown)});
    };
    const auto step = [&](int slide, int step) {
        return row("swf", QString(R"({"slide":%1,"step":%2,"offset":0})").arg(slide).arg(step));
    };

    for (const auto& [slide, next] : {std::pair(1, 0), {2, 0}, {2, 1}, {2, 1}, {10, 0}})
        reportRow(UPDATE, DOCSHARING_OBJ_TABLE_ID, 9, step(slide, next));
    reportRow(UPDATE, DOCSHARING_OBJ_TABLE_ID, 11, row("pptflash6", R"({"slide":1,"step":0})"));
    reportRow(UPDATE, DOCSHARING_OBJ_TABLE_ID, 11, row("pptflash6", R"({"slide":2,"step":0})"));
    EXPECT_EQ(turns(), QStringList({"turn", "turn", "turn", "stay", "turn", "turn", "turn"}));

    for (const char* text : {"Dear all", "Dean all", "Dean all"})
        reportRow(UPDATE, DOCSHARING_OBJ_TABLE_ID, 12, row("html", text));
    EXPECT_EQ(turns(), QStringList({"turn", "turn", "stay"}));
}

// Everybody writes in the shared editor, and a replay that kept only the presenter's texts would end with an older
// one. This node's own texts are recorded as it sends them.
TEST_F(Recording, CapturesEverybodysTextsOfTheSharedEditor)
{
    const auto text = [](int from, const QString& html) {
        return RCShareDataPack::packDocData({.id = 12, .type = "html", .from = from, .status = utf(html)});
    };
    for (const auto& [from, html] : {std::pair(PRESENTER, "Dear all"), {PUPIL, "Dear all, hello"}, {SELF, "Dear"}})
        reportRow(UPDATE, DOCSHARING_OBJ_TABLE_ID, 12, text(from, html));
    reportRow(UPDATE, DOCSHARING_OBJ_TABLE_ID, 9, RCShareDataPack::packDocData({.type = "pdf", .from = PUPIL}));

    const auto update = [](const QByteArray& row) {
        return amf::Object{{"type", "doc.update"},
                           {"param1", "notify.doc.update"},
                           {"param2", 12},
                           {"param3", packed(row)},
                           {"subType", true}};
    };
    EXPECT_EQ(recorded(), (Objects{update(text(PRESENTER, "Dear all")), update(text(PUPIL, "Dear all, hello"))}));
}

// After a reconnect the host is a new node, while the editor goes on writing under the node that it began with: the
// server's copy of a text that the host has recorded as she sent it is no second text of the class.
TEST_F(Recording, KeepsTheHostsOwnEditorTextsOnceAfterAReconnect)
{
    Recorder failures(facade, notify::SOCKET_DOWN);
    server.close();
    ASSERT_EVENTUALLY(!failures.empty());
    Clock::advance(Millis(config().connectTimeout));
    server.admit();
    ASSERT_NE(config().nodeID, SELF);
    sent();
    recorded();

    const auto text = [](int from, const QString& html) {
        return RCShareDataPack::packDocData({.id = 12, .type = "html", .from = from, .status = utf(html)});
    };
    reportRow(UPDATE, DOCSHARING_OBJ_TABLE_ID, 12, text(SELF, "Mine, from before"));
    reportRow(UPDATE, DOCSHARING_OBJ_TABLE_ID, 12, text(config().nodeID, "Mine, from now"));
    reportRow(UPDATE, DOCSHARING_OBJ_TABLE_ID, 12, text(PUPIL, "The pupil's"));
    const Objects texts = recorded();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.front()["param3"], amf::Value(packed(text(PUPIL, "The pupil's"))));
}

// As a recording starts the host announces every tab again with the text it holds, which names the presenter as the
// sender of a tab that the presenter showed last. A second copy of the presenter's document tab after its page would
// put the record player's document back to waiting.
TEST_F(Recording, KeepsTheTabsThatTheHostAnnouncesAgainOnce)
{
    const QString presentersTab = tabText(PRESENTER, "true");
    requests().SendNewTabBarRequest(9, presentersTab);
    reportRow(INSERT, CONFERENCE_OBJ_TABLE_ID, 9, utf(presentersTab));
    requests().SendUpdateTabBarRequest(9, presentersTab, true);
    reportRow(UPDATE, CONFERENCE_OBJ_TABLE_ID, 9, utf(presentersTab));
    // What the presenter writes afterwards, the same text included, is the presenter's.
    reportRow(UPDATE, CONFERENCE_OBJ_TABLE_ID, 9, utf(tabText(PRESENTER, "false")));
    reportRow(INSERT, CONFERENCE_OBJ_TABLE_ID, 10, utf(presentersTab));
    reportRow(UPDATE, CONFERENCE_OBJ_TABLE_ID, 9, utf(presentersTab));

    EXPECT_EQ(
        recorded(),
        (Objects{{{"type", "tabbar.new"}, {"param1", 9}, {"param2", presentersTab}},
                 {{"type", "tabbar.update"}, {"param1", 9}, {"param2", presentersTab}, {"visible", 1}},
                 {{"type", "tabbar.update"}, {"param1", 9}, {"param2", tabText(PRESENTER, "false")}, {"visible", 0}},
                 {{"type", "tabbar.new"}, {"param1", 10}, {"param2", presentersTab}},
                 {{"type", "tabbar.update"}, {"param1", 9}, {"param2", presentersTab}, {"visible", 1}}}));
}

TEST_F(Replay, TheRecordPlayerHearsTheClassAgain)
{
    Recorder tabs(facade, notify::NEW_TAB_BAR);
    Recorder messages(facade, notify::CHAT_MESSAGE);
    Recorder chatRows(facade, notify::CHAT_DATA);
    Recorder media(facade, notify::MEDIASHARING);
    Recorder streams(facade, notify::PUBLISH_STREAM);
    const Objects recording{
        {{"type", "tabbar.new"}, {"param1", "9"}, {"param2", "tab"}},
        RecordData::chatMessage({._initiator = PUPIL, ._peer = HOST, ._data = utf("hi")}, "Pupil"),
        // A record that ends before the sender's name.
        {{"type", "chat.notify"}, {"param3", packed(hex("00026869 00000016 01 00000000"))}},
        RecordData::chatRow({"notify.chat.update", 0, "free"}),
        {{"type", "media.update"}, {"param1", "notify.media.update"}, {"param3", "damaged"}},
        {{"type", "media.update"}, {"param1", "notify.media.update"}, {"param2", 0}, {"param3", ""}},
        {{"param1", 9}},
        {{"type", "stream.publish"}, {"name", "300_983042"}},
    };
    for (const int clientType : {Config::CT_LIVEEDUCATION, Config::CT_RECORDPLAYER}) {
        config().clientType = clientType;
        meeting->onJoinConference();
        for (const amf::Object& object : recording)
            meeting->onReceivedRecordData(object);
    }

    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(std::tuple(tabs[0].tabId, tabs[0].bytes), std::tuple(9, utf("tab")));
    ASSERT_EQ(messages.size(), 2u);
    for (const auto& [message, peer, name] :
         {std::tuple(messages[0].data, HOST, utf("Pupil")), {messages[1].data, 0, {}}}) {
        EXPECT_EQ(std::tuple(message._initiator, message._peer, message._data, message._userName, message._replayed),
                  std::tuple(PUPIL, peer, utf("hi"), name, true));
    }
    EXPECT_EQ(chatRows.at(0).bytes, "free");
    ASSERT_EQ(media.size(), 1u);
    EXPECT_FALSE(media[0].bytes);
    EXPECT_EQ(streams.at(0), "300_983042");
}

TEST_F(Replay, AHostWhoReplaysAsLiveRepeatsTheActionsToTheClass)
{
    enterAs("host");
    config().isOpenShamLive = true;
    Recorder shown(facade, notify::SYNC_TAB);
    Recorder pauses(facade, notify::MUSIC_PAUSE_OTHER);
    Recorder documents(facade, notify::DOC_UPDATE);
    Recorder closed(facade, notify::DELETE_TAB_BAR);
    const Objects recording{RecordData::updatedTab(9, "tab", true),
                            RecordData::documentRow({"notify.doc.open", 9, "row"}, true, "h5"),
                            RecordData::mediaRow({"notify.media.update", 8, "row"}, 1)};
    for (const amf::Object& object : recording)
        meeting->onReceivedRecordData(object);

    EXPECT_EQ(written(), (Rows{{UPDATE, CONFERENCE_OBJ_TABLE_ID, 9, 0, utf("tab")},
                               {INSERT, DOCSHARING_OBJ_TABLE_ID, 9, 0, "row"},
                               {INSERT, DOCSHARING_OBJ_TABLE_ID_H5, 9, 0, "h5"},
                               {UPDATE, MEDIA_OBJ_TABLE_ID, 8, 0, "row"}}));
    EXPECT_EQ(shown.at(0), 9);
    EXPECT_EQ(pauses.at(0).other, "8");
    EXPECT_EQ(documents.size(), 1u);

    // Left open in the class, a tab that the recording closed would stay there after the replay, where the host's
    // own list no longer shows it, so that he could not close it.
    meeting->onReceivedRecordData(RecordData::deletedTab(9));
    std::vector<std::pair<int, int>> deleted;
    for (const WrittenRow& row : written()) {
        if (row.operation == DELETE)
            deleted.emplace_back(row.objectId, row.rowId);
    }
    EXPECT_EQ(deleted, (std::vector<std::pair<int, int>>{{CONFERENCE_OBJ_TABLE_ID, 9},
                                                         {DOCSHARING_OBJ_TABLE_ID, 9},
                                                         {DOCSHARING_OBJ_TABLE_ID_H5, 9},
                                                         {MEDIA_OBJ_TABLE_ID, 9},
                                                         {WHITEBOARD_OBJ_TABLE_ID, 9}}));
    EXPECT_EQ(closed, std::vector{9}) << "the host's list closes it too";

    // The same recording replayed again opens the tab again, with all that the recording shows on it.
    for (const amf::Object& object : {RecordData::newTab(9, "tab"), RecordData::drawing(9, "<Surface/>")})
        meeting->onReceivedRecordData(object);
    std::vector<int> tables;
    for (const WrittenRow& row : written()) {
        if (row.rowId == 9)
            tables.push_back(row.objectId);
    }
    EXPECT_EQ(tables, (std::vector{CONFERENCE_OBJ_TABLE_ID, WHITEBOARD_OBJ_TABLE_ID}));
}

// A recording begins with every row of the tab list, the gift counts among them. Those are the counts of the class
// that was recorded: replayed as live, they would take the place of the counts that the class is giving now.
TEST_F(Replay, TheGiftCountsOfARecordingStayInItsPlaybackAndLeaveALiveClassItsOwn)
{
    const QString gifts = tabText(PUPIL, "false");
    const Objects recording{RecordData::newTab(Config::GIFT_STATUS_ID, gifts),
                            RecordData::updatedTab(Config::GIFT_STATUS_ID, gifts, false), RecordData::newTab(9, "tab")};
    enterAs("host");
    for (const bool recordPlayer : {false, true}) {
        SCOPED_TRACE(recordPlayer ? "record player" : "replay as live");
        config().clientType = recordPlayer ? Config::CT_RECORDPLAYER : Config::CT_LIVEEDUCATION;
        config().isOpenShamLive = !recordPlayer;
        Recorder added(facade, notify::NEW_TAB_BAR);
        Recorder updated(facade, notify::UPDATE_TAB_BAR);
        written();
        for (const amf::Object& object : recording)
            meeting->onReceivedRecordData(object);

        std::vector<int> tabs;
        for (const auto& row : added)
            tabs.push_back(row.tabId);
        for (const auto& row : updated)
            tabs.push_back(row.tabId);
        if (recordPlayer) {
            EXPECT_EQ(tabs, (std::vector{Config::GIFT_STATUS_ID, 9, Config::GIFT_STATUS_ID}));
        } else {
            EXPECT_EQ(tabs, std::vector{9}) << "the teacher's list keeps the counts of the class";
            EXPECT_EQ(written(), (Rows{{INSERT, CONFERENCE_OBJ_TABLE_ID, 9, 0, utf("tab")}}))
                << "the class keeps its own gift row";
        }
    }
}

// The quiz, vote, recording and replay rows lie in the table of tabs. A damaged recording whose tab names one of them
// must not end or overwrite, replayed as live, the quiz that the class is answering or the recording that it makes.
TEST_F(Replay, ARecordedTabNamingAClassWideRowIsDroppedAndLeavesTheClassItsQuizAndRecording)
{
    enterAs("host");
    config().isOpenShamLive = true;
    Recorder added(facade, notify::NEW_TAB_BAR);
    Recorder updated(facade, notify::UPDATE_TAB_BAR);
    Recorder closed(facade, notify::DELETE_TAB_BAR);
    written();
    for (const int rowId : {POLL_OBJ_TABLE_ID, VOTE_OBJ_TABLE_ID, RECORD_OBJ_TABLE_ID, SHAMLIVE_OBJ_TABLE_ID}) {
        SCOPED_TRACE(rowId);
        for (const amf::Object& object : {RecordData::newTab(rowId, "tab"), RecordData::updatedTab(rowId, "tab", true),
                                          RecordData::deletedTab(rowId)})
            meeting->onReceivedRecordData(object);
        EXPECT_EQ(written(), Rows{});
    }
    EXPECT_TRUE(added.empty() && updated.empty() && closed.empty()) << "nor is it a tab on the teacher's screen";

    meeting->onReceivedRecordData(RecordData::deletedTab(9));
    EXPECT_FALSE(written().empty()) << "a tab's close still goes to the class";
}

// A host who has no recordings cannot be running a replay as live, so a row left from one is removed.
TEST_F(Replay, AnEmptyListOfRecordingsEndsAnyReplayAsLive)
{
    enterAs("host");
    HttpServer portal;
    ASSERT_TRUE(portal.listen());
    QString recordings = "<recordingMeeting><configFile>a.xml</configFile></recordingMeeting>";
    portal.route("/list", [&](const HttpRequest&) {
        return HttpReply::xml("<result><recordingMeetingList>" + recordings + "</recordingMeetingList></result>");
    });
    Recorder loaded(facade, notify::RECORDSEEK_NETXML_CALL);
    Recorder available(facade, notify::SHAMLIVE_CONNECTTED);
    const auto fetchList = [&] {
        const auto asked = portal.requests("/list").size();
        meeting->getShamLiveList(portal.url("/list").toString() + '?');
        return waitUntil([&] {
            Clock::advance(250ms);
            return portal.requests("/list").size() > asked && config().recordListContents;
        });
    };

    ASSERT_TRUE(fetchList());
    settle(50ms);
    EXPECT_EQ(loaded, std::vector{RecordDocument::List});
    EXPECT_EQ(available.size(), 1u);
    EXPECT_EQ(portal.requests("/list").last().field("meetingNumber"), CLASS_NUMBER);
    EXPECT_TRUE(sent().isEmpty());

    recordings.clear();
    config().recordListContents.reset();
    ASSERT_TRUE(fetchList());
    EXPECT_FALSE(config().recordListContents->child("recordingMeetingList")->child("recordingMeeting"));
    EXPECT_EQ(written(), (Rows{{DELETE, CONFERENCE_OBJ_TABLE_ID, SHAMLIVE_OBJ_TABLE_ID}}));
    EXPECT_EQ(loaded.size(), 1u);
    EXPECT_EQ(available.size(), 1u);
}

} // namespace
} // namespace mirvala::test
