// Whole classes over real sockets: this process's model, the conference stand-in and further nodes in processes.
#include "HeadlessNode.h"
#include "devserver/conference/ConferenceServer.h"
#include "foundation/Base64.h"
#include "foundation/MobileValue.h"
#include "meeting/values/RCShareDataPack.h"
#include "protocol/RecordingApe.h"
#include "protocol/registry/RowOperators.h"
#include "support/TcpRelay.h"
#include "support/Testing.h"

#include <QProcess>

namespace mirvala {

void PrintTo(const RCMediaData_T& medium, std::ostream* out)
{
    *out << "{tab " << medium.id << ", status " << medium.status << ", type \"" << medium.type.toStdString()
         << "\", value \"" << medium.value.toStdString() << "\", " << medium.url.toStdString() << "}";
}

} // namespace mirvala

namespace mirvala::test {
namespace {

using namespace RCConst_E;

constexpr int ANN = 11, BO = 12, CY = 13;
constexpr int CHANNEL = VIDEO_OBJ_TABLE_ID;

class OtherNode {
public:
    OtherNode(quint16 port, int nodeId, const QString& name, const QString& role)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(programPath("meeting-node"), {QString::number(port), QString::number(nodeId), name, role});
    }

    ~OtherNode() { die(); }

    void tell(const QString& line) { m_process.write(line.toUtf8() + '\n'); }

    /// What it last said about a subject.
    QString sees(const QString& subject)
    {
        while (m_process.canReadLine()) {
            const QString line = m_process.readLine().trimmed();
            m_latest[line.section(' ', 0, 0)] = line.section(' ', 1);
        }
        return m_latest.value(subject);
    }

    void die()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    QHash<QString, QString> m_latest;
};

/// A faulty client that leaves rows on the server which no entity can read: a roster row, a whiteboard row, a
/// channel row and a document row.
class Vandal : public QObject {
public:
    static constexpr int NODE = 66, GHOST = 77;

    explicit Vandal(quint16 port)
    {
        for (const int session :
             {CONFERENCE_SESSION_ID, VIDEO_SESSION_ID, DOCSHARING_SESSION_ID, WHITEBOARD_SESSION_ID})
            conference.register_ape(session, &m_apes.emplace_back(session));
        conference.listen(RCApeEvent::E_JOIN_CONFERENCE_SUCCESS, this, &Vandal::spoil);
        conference.connect("127.0.0.1", port, "Vandal", NODE, HeadlessNode::CLASS_NUMBER, HeadlessNode::TOP_NODE);
    }

    /// Whether the server has taken all of it.
    bool done() const { return m_apes.front().calls.contains(QString("roster= %1 \x12\x7f").arg(GHOST)); }

    /// Raises a hand in another node's name.
    void raiseHandAs(int node)
    {
        const QByteArray command = ByteWriter().i32(NT_HAND_UP_ACTION).utf("hand.up").data();
        ape(CONFERENCE_SESSION_ID)
            ._uniform_send_data(RCPDU_CONFERENCE_SEND_DATA_REQUEST, CONFERENCE_CHANNEL_ID, true, DP_HIGH,
                                encodePdu(RCConferenceSendDataRequestPdu{node, 0, true, command}));
    }

private:
    RecordingApe& ape(int session)
    {
        return *std::ranges::find_if(m_apes, [&](const RecordingApe& ape) { return ape.session_id() == session; });
    }

    void spoil()
    {
        for (RecordingApe& each : m_apes) {
            RCRegistryOperator key;
            key.add_register_key(each.session_id(), {}, {});
            each._join_session(key);
        }
        ape(WHITEBOARD_SESSION_ID)._update_table_item(WHITEBOARD_OBJ_TABLE_ID, 5100, "not compressed");
        ape(VIDEO_SESSION_ID)._update_table_item(VIDEO_OBJ_TABLE_ID, objectId(VIDEO_SESSION_ID, 2), hex("0a7f"));
        ape(DOCSHARING_SESSION_ID)._update_table_item(DOCSHARING_OBJ_TABLE_ID, 5101, "garbage");
        RCRegistryRosterOperator ghost(ROT_UPDATE);
        ghost.add_item(GHOST, hex("127f"));
        ape(CONFERENCE_SESSION_ID)._update_object(RCPDU_REG_ROSTER_UPDATE_PDU, CONFERENCE_OBJ_ROSTER_ID, ghost.pack());
    }

    std::deque<RecordingApe> m_apes;
    RCConference conference; // goes before the entities that it knows
};

class Class : public testing::Test {
protected:
    Class()
    {
        server.listen();
        config().connectTimeout = 300;
        config().maxMediaChannels = 1;
        self.emplace();
    }

    bool allSee(const QString& roster, std::initializer_list<OtherNode*> others)
    {
        return waitUntil([&] {
            return self->roster() == roster &&
                   std::ranges::all_of(others, [&](OtherNode* other) { return other->sees("roster") == roster; });
        });
    }

    QList<qint32> rows(qint32 tableId) { return server.conference(HeadlessNode::CLASS_NUMBER).rowIds(tableId); }

    ConferenceServer server;
    std::optional<HeadlessNode> self;
};

/// Runs once on a good network and once behind a relay that splits and glues the bytes.
class ClassOnAnyNetwork : public Class, public testing::WithParamInterface<bool> {
protected:
    ClassOnAnyNetwork()
    {
        relay.split(23);
        relay.glue(5ms);
    }

    quint16 port() const { return GetParam() ? relay.port() : server.port(); }

    TcpRelay relay{server.port()};
};

INSTANTIATE_TEST_SUITE_P(, ClassOnAnyNetwork, testing::Bool(),
                         [](const auto& info) { return info.param ? "SplitAndGlued" : "Direct"; });

TEST_P(ClassOnAnyNetwork, ThreeNodesSeeEachOthersRolesAndHands)
{
    OtherNode ann(port(), ANN, "Ann", "host");
    OtherNode bo(port(), BO, "Bo", "presenter");
    self->join(port(), CY, "Cy", "normal");
    ASSERT_TRUE(allSee("Ann:4 Bo:8 Cy:1", {&ann, &bo}));
    EXPECT_EQ(config().hostID, ANN);
    EXPECT_EQ(config().presenterID, BO);
    EXPECT_EQ(config().userNum, 3);

    bo.tell("hand");
    self->ape().hand_up(true);
    ASSERT_TRUE(allSee("Ann:4 Bo:8:hand Cy:1:hand", {&ann, &bo}));

    self->ape().hand_up(false);
    ann.die();
    ASSERT_TRUE(allSee("Bo:8:hand Cy:1", {&bo}));
    EXPECT_EQ(config().hostID, -1);
}

TEST_P(ClassOnAnyNetwork, ALateJoinerGetsTheStateOfTheLesson)
{
    OtherNode ann(port(), ANN, "Ann", "host");
    ASSERT_EVENTUALLY(ann.sees("roster") == "Ann:4");
    ann.tell("teach");
    ann.tell("hand");
    ASSERT_EVENTUALLY(ann.sees("roster") == "Ann:4:hand");

    Recorder tabs(self->facade, notify::UPDATE_TAB_BAR);
    self->facade.listen(notify::NEW_TAB_BAR, &tabs, [&](const TabRow& tab) { tabs.push_back(tab); });
    Recorder documents(self->facade, notify::DOC_UPDATE);
    Recorder drawings(self->facade, notify::WBD_UPDATE);
    Recorder pages(self->facade, notify::BROWSER);
    Recorder chatRows(self->facade, notify::CHAT_DATA);
    Recorder votes(self->facade, notify::RECEIVE_VOTE_PUBLISH);
    self->join(port(), CY, "Cy", "normal");
    ASSERT_EVENTUALLY(!documents.empty() && !pages.empty());

    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(tabs[0].tabId, 5000);
    EXPECT_EQ(ByteReader(tabs[1].bytes).utf(), "whiteboard tab");
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(RCShareDataPack::unpackDocData(documents[0].bytes.value()).status, "page 3");
    ASSERT_EQ(drawings.size(), 1u);
    EXPECT_EQ(drawings[0].rowId, 5001);
    EXPECT_EQ(drawings[0].text, "<Surface>三角形</Surface>");
    EXPECT_EQ(pages[0].page.value().uri, "https://example.org/");
    ASSERT_EQ(chatRows.size(), 1u);
    EXPECT_EQ(chatRows[0].bytes, "free");
    ASSERT_EQ(votes.size(), 1u);
    EXPECT_EQ(votes[0].owner, ANN);
    EXPECT_EQ(decodePdu<RCVoteQuestionPdu>(votes[0].bytes).optionNumber, 4);
}

TEST_F(Class, RowsThatNobodyCanReadAreDroppedAndLockNobodyOut)
{
    OtherNode ann(server.port(), ANN, "Ann", "host");
    ASSERT_EVENTUALLY(ann.sees("roster") == "Ann:4");
    Vandal vandal(server.port());
    ASSERT_EVENTUALLY(vandal.done());
    ann.tell("teach");
    ann.tell("hand");
    ASSERT_EVENTUALLY(ann.sees("roster") == "Ann:4:hand");

    // A mediator that reads each document row as it comes, as the classroom's do.
    Recorder documents(self->facade, notify::DOC_UPDATE);
    QObject reader;
    self->facade.listen(notify::DOC_UPDATE, &reader,
                        [](const RowChange& row) { RCShareDataPack::unpackDocData(row.bytes.value_or("")); });
    Recorder drawings(self->facade, notify::WBD_UPDATE);
    Recorder channels(self->facade, notify::UPDATE_TABLE);
    Recorder links(self->facade, notify::SOCKET_UP);
    Recorder failures(self->facade, notify::SOCKET_DOWN);
    self->join(server.port(), CY, "Cy", "normal");

    ASSERT_TRUE(allSee("Ann:4:hand Cy:1", {&ann}));
    ASSERT_EVENTUALLY(!drawings.empty() && documents.size() >= 2);
    EXPECT_EQ(drawings.size(), 1u);
    EXPECT_EQ(drawings[0].rowId, 5001);
    EXPECT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].channelId, CHANNEL);
    EXPECT_FALSE(self->meeting->is_node_exit(Vandal::GHOST));
    settle(200ms);
    EXPECT_EQ(links.size(), 1u);
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(self->requests().SendChatNotify({}));
}

TEST_F(Class, NobodyRaisesAHandInAnothersName)
{
    OtherNode ann(server.port(), ANN, "Ann", "host");
    self->join(server.port(), CY, "Cy", "normal");
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    Recorder hands(self->facade, notify::HAND_UP);
    Vandal vandal(server.port());
    ASSERT_EVENTUALLY(vandal.done());

    vandal.raiseHandAs(ANN);
    ASSERT_EVENTUALLY(!hands.empty());
    EXPECT_EQ(hands[0], Vandal::NODE);
}

TEST_F(Class, OneOfTwoClaimsWinsTheLastChannelWhichFreesWhenTheWinnerDies)
{
    TcpRelay slowLink(server.port());
    OtherNode bo(server.port(), BO, "Bo", "normal");
    Recorder known(self->facade, notify::INIT_CHANEL_OVER);
    self->join(slowLink.port(), CY, "Cy", "normal");
    ASSERT_EVENTUALLY(bo.sees("owner") == "0" && !known.empty());
    RCVideoApe& video = *self->meeting->video_ape();

    // Both find the row free, and Bo's claim reaches the server first.
    slowLink.setSilent(true);
    EXPECT_EQ(video.grab_channel(), R_OK);
    bo.tell("claim");
    ASSERT_EVENTUALLY(bo.sees("owner") == QString::number(BO));
    EXPECT_EQ(bo.sees("claimed"), "0");
    slowLink.setSilent(false);

    self->ape().hand_up(true); // comes back only after the server has dealt with the claim
    ASSERT_TRUE(allSee("Bo:1 Cy:1:hand", {&bo}));
    EXPECT_EQ(bo.sees("owner"), QString::number(BO));
    EXPECT_EQ(video.channelInfo(CHANNEL)->owner, BO);
    EXPECT_EQ(video.open_channel(CHANNEL, {}), R_ERROR);
    EXPECT_EQ(video.grab_channel(), R_CHANNEL_ALL_HAS_OWNER);

    bo.die();
    ASSERT_EVENTUALLY(video.channelInfo(CHANNEL)->status == CGS_RELEASED);
    EXPECT_EQ(video.grab_channel(), R_OK);
    EXPECT_EVENTUALLY(video.channelInfo(CHANNEL)->status == CGS_PENDING && video.channelInfo(CHANNEL)->owner == CY);
}

TEST_F(Class, AfterAServerRestartEveryoneIsBackAndListedOnce)
{
    OtherNode ann(server.port(), ANN, "Ann", "host");
    OtherNode bo(server.port(), BO, "Bo", "normal");
    Recorder failures(self->facade, notify::SOCKET_DOWN);
    self->join(server.port(), CY, "Cy", "normal");
    ASSERT_TRUE(allSee("Ann:4 Bo:1 Cy:1", {&ann, &bo}));
    self->ape().hand_up(true);
    ASSERT_TRUE(allSee("Ann:4 Bo:1 Cy:1:hand", {&ann, &bo}));
    const size_t earlier = failures.size();
    const int oldNodeId = config().nodeID;

    server.stop();
    ASSERT_TRUE(allSee("", {&ann, &bo}));
    EXPECT_EQ(failures.at(earlier).nodeID, oldNodeId);
    EXPECT_FALSE(self->requests().SendChatNotify({}));

    ASSERT_TRUE(server.restart());
    ASSERT_TRUE(allSee("Ann:4 Bo:1 Cy:1", {&ann, &bo}));
    EXPECT_NE(config().nodeID, oldNodeId);
    EXPECT_EVENTUALLY(self->meeting->get_node_name(config().hostID) == "Ann" &&
                      self->meeting->is_node_exit(config().nodeID));
}

// A phone's turned layout outlives its link: the row that it writes on a new link says so again, or the others
// would turn its picture back to portrait while it still sends in landscape.
TEST_F(Class, APhoneInItsTurnedLayoutIsListedTurnedAfterANewLink)
{
    OtherNode ann(server.port(), ANN, "Ann", "host");
    self->join(server.port(), CY, "Cy", "normal");
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    config().mobileLandscapeStatus = true;
    config().mobileVideoFullScreen = true;
    self->ape().update_deviceInfo(MobileValue::DEVICE_ANDROID, MobileValue::DEVICE_LANDSCAPE);
    ASSERT_EVENTUALLY(self->meeting->get_node_mobileDirection(config().nodeID) == MobileValue::DEVICE_LANDSCAPE);
    const int oldNodeId = config().nodeID;

    server.stop();
    ASSERT_TRUE(allSee("", {&ann}));
    ASSERT_TRUE(server.restart());
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    ASSERT_NE(config().nodeID, oldNodeId);
    EXPECT_EVENTUALLY(self->meeting->get_node_mobileDirection(config().nodeID) == MobileValue::DEVICE_LANDSCAPE);
}

// Tabs, pages and drawings live on the server for the class's life, and nobody writes them again: after a restart
// each node writes back the rows of which it wrote the latest version, and none that another node has changed or
// deleted since.
TEST_F(Class, AfterAServerRestartEachNodeWritesBackTheRowsItWroteLast)
{
    OtherNode ann(server.port(), ANN, "Ann", "host");
    self->join(server.port(), CY, "Cy", "normal");
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    ClassRequests& requests = self->requests();
    for (const int tab : {6000, 6001, 6002})
        requests.SendNewTabBarRequest(tab, QString("tab %1").arg(tab));
    requests.SendWhiteBoardRequest("6000", RCWhiteBoardApe::CHANGE, "<Surface/>");
    requests.SendDocSharingRequest(6000, RCDocSharingApe::NT_DOC_UPDATE, RCShareDataPack::packDocData({.id = 6000}));
    ASSERT_EVENTUALLY(rows(DOCSHARING_OBJ_TABLE_ID) == QList{6000} && rows(CONFERENCE_OBJ_TABLE_ID).size() == 3);
    ann.tell("tab 6001 Ann's version");
    ann.tell("close 6002");
    const OwnRows& own = requests.ownRows();
    ASSERT_EVENTUALLY(!own.keeps(CONFERENCE_OBJ_TABLE_ID, 6001) && !own.keeps(CONFERENCE_OBJ_TABLE_ID, 6002));
    EXPECT_TRUE(own.keeps(CONFERENCE_OBJ_TABLE_ID, 6000));
    // Ann is gone, so only Cy could bring back her version of 6001.
    ann.die();

    server.stop();
    ASSERT_TRUE(server.restart());
    ASSERT_EVENTUALLY(server.conference(HeadlessNode::CLASS_NUMBER).memberCount() == 1);
    EXPECT_EVENTUALLY(rows(CONFERENCE_OBJ_TABLE_ID) == QList{6000} && rows(WHITEBOARD_OBJ_TABLE_ID) == QList{6000} &&
                      rows(DOCSHARING_OBJ_TABLE_ID) == QList{6000});
    settle(300ms);
    EXPECT_EQ(rows(CONFERENCE_OBJ_TABLE_ID), QList{6000});
}

// A shared medium's row is written back too, or whoever enters after the restart would wait for the medium for good.
// One that plays comes back as what is shared and that it plays, without the jump that it last held: the class has
// played on past it, and would be set back there. One that stands comes back with its place, where it still stands.
TEST_F(Class, AfterAServerRestartASharedMediumIsWrittenBackWithItsPlaceOnlyWhereItStands)
{
    self->join(server.port(), ANN, "Ann", "host");
    ASSERT_TRUE(allSee("Ann:4", {}));
    ClassRequests& requests = self->requests();
    const RCMediaData_T file{.url = "http://127.0.0.1/DocSharing/film.mp4",
                             .owner = ANN,
                             .initiator = ANN,
                             .status = RCMediaData_T::PAUSE_STATUS};
    // A plug-in's film keeps the pause bit of its announcement, and a seek makes its players connect again.
    const RCMediaData_T streamed{.url = "rtmp://127.0.0.1/qzMedia/300_6004_mov",
                                 .owner = ANN,
                                 .initiator = ANN,
                                 .status = RCMediaData_T::PAUSE_STATUS,
                                 .parentComponet = 2,
                                 .fileName = "film.mp4",
                                 .videoWidth = 640,
                                 .videoHeight = 360};
    struct Case {
        qint32 tab;
        const RCMediaData_T& opened;
        qint32 status;
        const char* type;
        bool keepsItsPlace;
    };
    const Case cases[] = {
        {6000, file, RCMediaData_T::MUTE_STATUS, RCMediaData_T::SEEK_TYPE, false},
        {6001, file, 0, RCMediaData_T::INIT_TYPE, false},
        {6002, file, RCMediaData_T::PAUSE_STATUS, RCMediaData_T::INIT_TYPE, true},
        {6003, file, RCMediaData_T::PAUSE_STATUS | RCMediaData_T::MUTE_STATUS, RCMediaData_T::SEEK_TYPE, true},
        {6004, streamed, RCMediaData_T::PAUSE_STATUS, RCMediaData_T::SEEK_TYPE, false},
    };
    std::map<qint32, RCMediaData_T> expected;
    for (const Case& medium : cases) {
        RCMediaData_T record = medium.opened;
        record.id = medium.tab;
        requests.SendMediaSharingRequest(medium.tab, RCMediaSharingApe::NT_MEDIA_OPEN,
                                         RCShareDataPack::packMediaData(record));
        record.status = medium.status;
        record.type = medium.type;
        record.value = "10";
        requests.SendMediaSharingRequest(medium.tab, RCMediaSharingApe::NT_MEDIA_UPDATE,
                                         RCShareDataPack::packMediaData(record));
        if (!medium.keepsItsPlace)
            record.type = record.value = "";
        expected[medium.tab] = record;
    }
    ASSERT_EVENTUALLY(rows(MEDIA_OBJ_TABLE_ID).size() == 5);
    settle(300ms);

    server.stop();
    Recorder<RowChange> reported(self->facade, notify::MEDIASHARING);
    ASSERT_TRUE(server.restart());
    EXPECT_EVENTUALLY(rows(MEDIA_OBJ_TABLE_ID).size() == 5);
    ASSERT_EVENTUALLY(reported.size() >= 5);
    settle(300ms);
    std::map<qint32, RCMediaData_T> writtenBack;
    for (const RowChange& change : reported) {
        ASSERT_TRUE(change.bytes);
        EXPECT_FALSE(writtenBack.contains(change.rowId)) << change.rowId << " is written back once";
        writtenBack[change.rowId] = RCShareDataPack::unpackMediaData(*change.bytes);
    }
    EXPECT_EQ(writtenBack, expected);
}

// A tab that its sharer closes while the server is away is gone for her. A server that comes back without the class's
// rows must not get it, or its film, back from her: the class would find again what she closed.
TEST_F(Class, AfterAServerRestartATabClosedWhileTheLinkWasDownStaysClosed)
{
    self->join(server.port(), ANN, "Ann", "host");
    ASSERT_TRUE(allSee("Ann:4", {}));
    ClassRequests& requests = self->requests();
    RCMediaData_T film{.id = 6000,
                       .url = "http://127.0.0.1/DocSharing/film.mp4",
                       .owner = ANN,
                       .initiator = ANN,
                       .status = RCMediaData_T::PAUSE_STATUS};
    // A film, a board that stays open, a document with an annotated page and a board that are closed.
    const QString page = QString::number((6002 << 10) + 1);
    for (const int tab : {6000, 6001, 6002, 6003})
        requests.SendNewTabBarRequest(tab, QString("tab %1").arg(tab));
    requests.SendMediaSharingRequest(6000, RCMediaSharingApe::NT_MEDIA_OPEN, RCShareDataPack::packMediaData(film));
    requests.SendWhiteBoardRequest("6001", RCWhiteBoardApe::CHANGE, "<Surface/>");
    requests.SendDocSharingRequest(6002, RCDocSharingApe::NT_DOC_OPEN, RCShareDataPack::packDocData({.id = 6002}));
    requests.SendWhiteBoardRequest(page, RCWhiteBoardApe::DOC_ANNOTATION, "<Page/>");
    requests.SendWhiteBoardRequest("6003", RCWhiteBoardApe::CHANGE, "<Surface/>");
    ASSERT_EVENTUALLY(rows(CONFERENCE_OBJ_TABLE_ID).size() == 4 && rows(MEDIA_OBJ_TABLE_ID) == QList{6000} &&
                      rows(DOCSHARING_OBJ_TABLE_ID) == QList{6002} && rows(WHITEBOARD_OBJ_TABLE_ID).size() == 3);
    settle(300ms);

    server.stop();
    ASSERT_EVENTUALLY(!requests.canSend());
    // Changed while the link is down, then closed: the changes go with their tabs.
    film.status = 0;
    requests.SendMediaSharingRequest(6000, RCMediaSharingApe::NT_MEDIA_UPDATE, RCShareDataPack::packMediaData(film));
    requests.SendWhiteBoardRequest(page, RCWhiteBoardApe::DOC_ANNOTATION, "<Page><Line/></Page>");
    requests.SendWhiteBoardRequest("6003", RCWhiteBoardApe::CHANGE, "<Surface><Line/></Surface>");
    for (const int tab : {6000, 6002, 6003})
        requests.SendDeleteTabBarRequest(tab);
    // The closed tabs' views go only once the server has no deletion to send back: until then they still report.
    film.status = RCMediaData_T::PAUSE_STATUS;
    requests.SendMediaSharingRequest(6000, RCMediaSharingApe::NT_MEDIA_UPDATE, RCShareDataPack::packMediaData(film));
    requests.SendWhiteBoardRequest("6003", RCWhiteBoardApe::CHANGE, "<Surface><Line/><Line/></Surface>");
    QList<int> closed;
    self->facade.listen(notify::DELETE_TAB_BAR, &server, [&](int tabId) { closed << tabId; });
    ASSERT_TRUE(server.restart());
    EXPECT_EVENTUALLY(rows(CONFERENCE_OBJ_TABLE_ID) == QList{6001} && rows(WHITEBOARD_OBJ_TABLE_ID) == QList{6001});
    // The restarted server never held them, so no deletion comes back: they go from this screen by themselves.
    EXPECT_EVENTUALLY(closed.size() == 3);
    settle(500ms);
    EXPECT_EQ(rows(CONFERENCE_OBJ_TABLE_ID), QList{6001});
    EXPECT_EQ(rows(WHITEBOARD_OBJ_TABLE_ID), QList{6001});
    EXPECT_TRUE(rows(MEDIA_OBJ_TABLE_ID).isEmpty());
    EXPECT_TRUE(rows(DOCSHARING_OBJ_TABLE_ID).isEmpty());
    std::ranges::sort(closed);
    EXPECT_EQ(closed, QList({6000, 6002, 6003}));
}

// A film or a document whose sharer has left stays in the class, and its tab may be another's to write back: the film
// or document comes back with it, unless it streamed from the sharer's plug-in. A record that cannot be read, written
// by a damaged program, is left where it is, and the link stays.
TEST_F(Class, AfterAServerRestartAFilmOrDocumentWhoseSharerHasLeftComesBackWithTheTabThatShowsIt)
{
    self->join(server.port(), CY, "Cy", "host");
    {
        OtherNode ann(server.port(), ANN, "Ann", "presenter");
        ASSERT_TRUE(allSee("Ann:8 Cy:4", {&ann}));
        ann.tell("film 6000 http://127.0.0.1/DocSharing/film.mp4");
        ann.tell("film 6001 rtmp://127.0.0.1/qzMedia/300_6001_mov");
        ann.tell("film 6002 damaged");
        ann.tell("doc 6003 http://127.0.0.1/DocSharing/lesson");
        ASSERT_EVENTUALLY(rows(MEDIA_OBJ_TABLE_ID) == QList({6000, 6001, 6002}) &&
                          rows(DOCSHARING_OBJ_TABLE_ID) == QList{6003});
    }
    ASSERT_TRUE(allSee("Cy:4", {}));
    const QList<int> tabs{6000, 6001, 6002, 6003};
    for (const int tab : tabs)
        self->requests().SendUpdateTabBarRequest(tab, QString("tab %1 shown by Cy").arg(tab), true);
    ASSERT_EVENTUALLY(rows(CONFERENCE_OBJ_TABLE_ID) == tabs);
    settle(300ms);

    server.stop();
    ASSERT_TRUE(server.restart());
    ASSERT_TRUE(allSee("Cy:4", {}));
    const auto contentBack = [&] {
        return rows(MEDIA_OBJ_TABLE_ID) == QList{6000} && rows(DOCSHARING_OBJ_TABLE_ID) == QList{6003} &&
               rows(DOCSHARING_OBJ_TABLE_ID_H5) == QList{6003};
    };
    EXPECT_EVENTUALLY(rows(CONFERENCE_OBJ_TABLE_ID) == tabs && contentBack());
    Recorder failures(self->facade, notify::SOCKET_DOWN);
    settle(500ms);
    EXPECT_TRUE(contentBack());
    EXPECT_TRUE(failures.empty()) << "the link broke " << failures.size() << " times";
    OtherNode bo(server.port(), BO, "Bo", "normal");
    ASSERT_TRUE(allSee("Bo:1 Cy:4", {&bo}));
    EXPECT_TRUE(contentBack());
}

// A pupil who drew last on the teacher's board, and has left since, writes nothing back: whoever writes back the
// board's tab writes back what she drew with it, or whoever enters afterwards finds the board empty.
TEST_F(Class, AfterAServerRestartADrawingWhoseDrawerHasLeftComesBackWithItsBoard)
{
    self->join(server.port(), CY, "Cy", "host");
    ASSERT_TRUE(allSee("Cy:4", {}));
    ClassRequests& requests = self->requests();
    requests.SendNewTabBarRequest(6000, "board");
    requests.SendWhiteBoardRequest("6000", RCWhiteBoardApe::CHANGE, "<Surface>Cy</Surface>");
    {
        OtherNode bo(server.port(), BO, "Bo", "presenter");
        ASSERT_TRUE(allSee("Bo:8 Cy:4", {&bo}));
        bo.tell("draw 6000 <Surface>Cy Bo</Surface>");
        bo.tell("draw 6002 <Surface>Bo's own</Surface>");
        ASSERT_EVENTUALLY(rows(WHITEBOARD_OBJ_TABLE_ID) == QList({6000, 6002}));
        settle(300ms);
    }
    ASSERT_TRUE(allSee("Cy:4", {}));
    settle(300ms);

    server.stop();
    ASSERT_TRUE(server.restart());
    ASSERT_TRUE(allSee("Cy:4", {}));
    EXPECT_EVENTUALLY(rows(WHITEBOARD_OBJ_TABLE_ID) == QList{6000});
    OtherNode ann(server.port(), ANN, "Ann", "normal");
    ASSERT_TRUE(allSee("Ann:1 Cy:4", {&ann}));
    settle(300ms);
    EXPECT_EQ(rows(WHITEBOARD_OBJ_TABLE_ID), QList{6000}) << "a board without a tab stays away";
    EXPECT_EQ(ann.sees("board"), "6000 <Surface>Cy Bo</Surface>");
}

// A tab's pages are a history of rows, and the tab shows the last of them that came. After a restart whoever wrote a
// tab's current page writes that page back, and no other: an older page written back behind it, by its writer or by
// another, would take the class back there.
TEST_F(Class, AfterAServerRestartEachWebTabComesBackWithThePageThatItShowed)
{
    OtherNode ann(server.port(), ANN, "Ann", "host");
    self->join(server.port(), CY, "Cy", "normal");
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    Recorder<WebChange> pages(self->facade, notify::BROWSER);
    const auto browse = [&](const QString& tab, const QString& address, OtherNode* who = nullptr) {
        const size_t before = pages.size();
        who ? who->tell(QString("browse %1 %2").arg(tab, address)) : self->requests().SendBrowseRequest(tab, address);
        return waitUntil([&] { return pages.size() > before && pages.back().page->uri == address; });
    };
    // Back on a page that the tab has shown before rewrites that page's row, which is older than the one it leaves.
    for (const char* address : {"https://example.org/a", "https://example.org/b", "https://example.org/a"})
        ASSERT_TRUE(browse("6000", address));
    ASSERT_TRUE(browse("6001", "https://example.org/anns", &ann));
    ASSERT_TRUE(browse("6001", "https://example.org/cys"));
    ASSERT_EQ(rows(WEBSHARING_OBJ_TABLE_ID).size(), 4);
    settle(300ms);

    server.stop();
    ASSERT_TRUE(server.restart());
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    OtherNode bo(server.port(), BO, "Bo", "normal");
    const QString shown = "6000=https://example.org/a 6001=https://example.org/cys";
    EXPECT_EVENTUALLY(bo.sees("pages") == shown) << bo.sees("pages").toStdString();
    settle(300ms);
    EXPECT_EQ(rows(WEBSHARING_OBJ_TABLE_ID).size(), 2) << "one page for each tab";
    EXPECT_EQ(ann.sees("pages"), shown);
    EXPECT_EQ(bo.sees("pages"), shown);
}

// A server that has restarted as a new process counts its ids from the start again, while the class writes back rows
// under ids that it drew before. An id drawn afterwards must not be one of theirs: a page inserted under it would take
// the place of another tab's page.
TEST_F(Class, IdsDrawnFromAServerThatStartedAgainAreNoneOfTheRowsWrittenBack)
{
    {
        // Someone who came and went has drawn the first ids.
        OtherNode dee(server.port(), 14, "Dee", "normal");
        ASSERT_EVENTUALLY(dee.sees("roster") == "Dee:1");
    }
    self->join(server.port(), CY, "Cy", "host");
    ASSERT_TRUE(allSee("Cy:4", {}));
    Recorder<WebChange> pages(self->facade, notify::BROWSER);
    self->requests().SendBrowseRequest("6001", "https://example.org/cys");
    ASSERT_TRUE(waitUntil([&] { return !pages.empty(); }));
    settle(300ms);

    server.stop();
    ConferenceServer started;
    ASSERT_TRUE(started.listen(server.port()));
    ASSERT_TRUE(allSee("Cy:4", {}));
    ASSERT_EVENTUALLY(started.conference(HeadlessNode::CLASS_NUMBER).rowIds(WEBSHARING_OBJ_TABLE_ID).size() == 1);
    OtherNode bo(server.port(), BO, "Bo", "normal");
    ASSERT_TRUE(allSee("Bo:1 Cy:4", {&bo}));
    bo.tell("browse 6002 https://example.org/bos");
    const QString shown = "6001=https://example.org/cys 6002=https://example.org/bos";
    ASSERT_EVENTUALLY(bo.sees("pages") == shown) << bo.sees("pages").toStdString();
    OtherNode eve(server.port(), 15, "Eve", "normal");
    EXPECT_EVENTUALLY(eve.sees("pages") == shown) << eve.sees("pages").toStdString();
    EXPECT_EQ(started.conference(HeadlessNode::CLASS_NUMBER).rowIds(WEBSHARING_OBJ_TABLE_ID).size(), 2);
}

// Ids that a node drew before the restart and has not used yet are the new server's to hand out again: a classmate who
// draws them there and a node that kept them would share a page under one id, and the later one take its place.
TEST_F(Class, IdsDrawnBeforeAServerStartedAgainAreNotUsedBesideTheNewServersOwn)
{
    {
        // Someone who came and went has drawn the first ids.
        OtherNode dee(server.port(), 14, "Dee", "normal");
        ASSERT_EVENTUALLY(dee.sees("roster") == "Dee:1");
    }
    self->join(server.port(), CY, "Cy", "host");
    ASSERT_TRUE(allSee("Cy:4", {}));
    settle(300ms);

    server.stop();
    ConferenceServer started;
    ASSERT_TRUE(started.listen(server.port()));
    ASSERT_TRUE(allSee("Cy:4", {}));
    settle(300ms);
    // Neither has written a row since: the new server counts from the start, and Bo's ids are those that Cy drew.
    OtherNode bo(server.port(), BO, "Bo", "normal");
    ASSERT_TRUE(allSee("Bo:1 Cy:4", {&bo}));
    bo.tell("browse 6002 https://example.org/bos");
    ASSERT_EVENTUALLY(bo.sees("pages") == "6002=https://example.org/bos") << bo.sees("pages").toStdString();
    self->requests().SendBrowseRequest("6001", "https://example.org/cys");

    const QString shown = "6001=https://example.org/cys 6002=https://example.org/bos";
    EXPECT_EVENTUALLY(bo.sees("pages") == shown) << bo.sees("pages").toStdString();
    OtherNode eve(server.port(), 15, "Eve", "normal");
    EXPECT_EVENTUALLY(eve.sees("pages") == shown) << eve.sees("pages").toStdString();
    EXPECT_EQ(started.conference(HeadlessNode::CLASS_NUMBER).rowIds(WEBSHARING_OBJ_TABLE_ID).size(), 2);
}

// A host who was the first to draw and is the first back draws her own first range again from the new server, before
// her rows are written back: the ids that she used from it must not be used a second time.
TEST_F(Class, TheFirstBackAfterARestartDoesNotReuseTheIdsOfHerOwnRows)
{
    self->join(server.port(), CY, "Cy", "host");
    ASSERT_TRUE(allSee("Cy:4", {}));
    Recorder<WebChange> pages(self->facade, notify::BROWSER);
    self->requests().SendBrowseRequest("6001", "https://example.org/first");
    ASSERT_TRUE(waitUntil([&] { return !pages.empty(); }));
    settle(300ms);

    server.stop();
    ConferenceServer started;
    ASSERT_TRUE(started.listen(server.port()));
    ASSERT_TRUE(allSee("Cy:4", {}));
    ASSERT_EVENTUALLY(started.conference(HeadlessNode::CLASS_NUMBER).rowIds(WEBSHARING_OBJ_TABLE_ID).size() == 1);
    settle(300ms);
    self->requests().SendBrowseRequest("6002", "https://example.org/second");

    const QString shown = "6001=https://example.org/first 6002=https://example.org/second";
    OtherNode eve(server.port(), 15, "Eve", "normal");
    EXPECT_EVENTUALLY(eve.sees("pages") == shown) << eve.sees("pages").toStdString();
    EXPECT_EQ(started.conference(HeadlessNode::CLASS_NUMBER).rowIds(WEBSHARING_OBJ_TABLE_ID).size(), 2);
}

// A link that drops while the server stays up finds the class as the others left it: what they deleted meanwhile
// stays deleted.
TEST_F(Class, ARowDeletedWhileItsWriterWasAwayStaysDeleted)
{
    TcpRelay line(server.port());
    OtherNode ann(server.port(), ANN, "Ann", "host");
    self->join(line.port(), CY, "Cy", "normal");
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    for (const int tab : {6000, 6001})
        self->requests().SendNewTabBarRequest(tab, QString("tab %1").arg(tab));
    ASSERT_EVENTUALLY(rows(CONFERENCE_OBJ_TABLE_ID) == QList({6000, 6001}));

    line.setRefusing(true);
    line.cut();
    ASSERT_EVENTUALLY(ann.sees("roster") == "Ann:4");
    ann.tell("close 6000");
    ASSERT_EVENTUALLY(rows(CONFERENCE_OBJ_TABLE_ID) == QList{6001});
    // What Cy changes meanwhile goes nowhere: the server keeps its version.
    self->requests().SendUpdateTabBarRequest(6001, "changed while away", true);
    Recorder<TabRow> updates(self->facade, notify::UPDATE_TAB_BAR);
    line.setRefusing(false);
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    settle(300ms);
    EXPECT_EQ(rows(CONFERENCE_OBJ_TABLE_ID), QList{6001});
    ASSERT_FALSE(updates.empty());
    EXPECT_EQ(ByteReader(updates.back().bytes).utf(), "tab 6001");
    EXPECT_FALSE(self->requests().ownRows().keeps(CONFERENCE_OBJ_TABLE_ID, 6000));
    EXPECT_TRUE(self->requests().ownRows().keeps(CONFERENCE_OBJ_TABLE_ID, 6001));
}

/// Once on a pupil's events as they come, once on a pupil whose events wait for the host's video.
class ClassOnAnyPupilClock : public Class, public testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(, ClassOnAnyPupilClock, testing::Bool(),
                         [](const auto& info) { return info.param ? "HeldForTheVideo" : "AsTheyCome"; });

// No deletion reaches a node whose link is down: a tab closed meanwhile is closed at this node once the link is back,
// after the tabs that the class has, and only it, not one opened meanwhile nor one that the class still has.
TEST_P(ClassOnAnyPupilClock, ATabClosedWhileTheLinkWasDownIsClosedOnceItIsBack)
{
    config().syncDataMedia = GetParam();
    config().bufferLength = 1;
    TcpRelay line(server.port());
    OtherNode ann(server.port(), ANN, "Ann", "host");
    self->join(line.port(), CY, "Cy", "normal");
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    QStringList told;
    for (const auto written : {notify::NEW_TAB_BAR, notify::UPDATE_TAB_BAR})
        self->facade.listen(written, &line, [&](const TabRow& tab) { told << QString::number(tab.tabId); });
    self->facade.listen(notify::DELETE_TAB_BAR, &line, [&](int tabId) { told << QString("-%1").arg(tabId); });
    for (const int tab : {6000, 6001})
        ann.tell(QString("tab %1 board").arg(tab));
    ASSERT_EVENTUALLY(told == QStringList({"6000", "6001"}));

    line.setRefusing(true);
    line.cut();
    ASSERT_EVENTUALLY(ann.sees("roster") == "Ann:4");
    ann.tell("close 6000");
    ann.tell("tab 6002 opened meanwhile");
    ASSERT_EVENTUALLY(rows(CONFERENCE_OBJ_TABLE_ID) == QList({6001, 6002}));
    told.clear();
    line.setRefusing(false);
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    EXPECT_EVENTUALLY(told.contains("-6000"));
    settle(GetParam() ? 1500ms : 300ms);
    EXPECT_EQ(told, QStringList({"6001", "6002", "-6000"}));

    // Closed, it stays closed at the next return.
    told.clear();
    line.cut();
    ASSERT_EVENTUALLY(told == QStringList({"6001", "6002"}));
    settle(GetParam() ? 1500ms : 300ms);
    EXPECT_EQ(told, QStringList({"6001", "6002"}));
}

/// A tab's row as the classroom writes it, which names the node that wrote it last.
QString tabRowBy(int tab, int writer, const QString& type = "show.mediasharing.all")
{
    return Base64::encodeString(QString("<TabBar><openList><item><TabType>%3</TabType>"
                                        "<TabID>%1</TabID><OwnerID>%2</OwnerID><visible>true</visible>"
                                        "<sendID>%2</sendID></item></openList></TabBar>")
                                    .arg(tab)
                                    .arg(writer)
                                    .arg(type));
}

/// Whether the pupil comes back before the teacher, and whether its events wait for the host's video.
class ClassAfterARestart : public Class, public testing::WithParamInterface<std::tuple<bool, bool>> {};

INSTANTIATE_TEST_SUITE_P(, ClassAfterARestart, testing::Combine(testing::Bool(), testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "PupilFirst" : "TeacherFirst") +
                                    (std::get<1>(info.param) ? "HeldForTheVideo" : "AsTheyCome");
                         });

// A restarted server gets a tab back only from the node that wrote it last, before that node announces itself. A tab
// of a writer who is back that the server still lacks was closed meanwhile, though no deletion says so; one whose
// writer has left is still the class's: it stays, and the host writes it back, unless she closed it meanwhile.
TEST_P(ClassAfterARestart, ATabThatItsWriterDoesNotWriteBackGoesFromThoseWhoWereInTheClass)
{
    const auto [pupilFirst, held] = GetParam();
    config().syncDataMedia = held;
    config().bufferLength = 1;
    TcpRelay cysLine(server.port());
    TcpRelay annsLine(server.port());
    OtherNode ann(annsLine.port(), ANN, "Ann", "host");
    self->join(cysLine.port(), CY, "Cy", "normal");
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    {
        OtherNode bo(server.port(), BO, "Bo", "normal");
        ASSERT_TRUE(allSee("Ann:4 Bo:1 Cy:1", {&ann, &bo}));
        bo.tell("tab 6004 " + tabRowBy(6004, BO));
        bo.tell("film 6004 http://127.0.0.1/DocSharing/film.mp4");
        bo.tell("tab 6005 " + tabRowBy(6005, BO, "show.whiteboard"));
        ASSERT_EVENTUALLY(rows(CONFERENCE_OBJ_TABLE_ID) == QList({6004, 6005}) &&
                          rows(MEDIA_OBJ_TABLE_ID) == QList{6004});
    }
    for (const int tab : {6000, 6001})
        ann.tell(QString("tab %1 %2").arg(tab).arg(tabRowBy(tab, ANN)));
    self->requests().SendUpdateTabBarRequest(6002, tabRowBy(6002, CY), true);
    ASSERT_EVENTUALLY(rows(CONFERENCE_OBJ_TABLE_ID) == QList({6000, 6001, 6002, 6004, 6005}));
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    QList<int> closed;
    self->facade.listen(notify::DELETE_TAB_BAR, &cysLine, [&](int tabId) { closed << tabId; });

    TcpRelay& later = pupilFirst ? annsLine : cysLine;
    later.setRefusing(true);
    server.stop();
    ASSERT_TRUE(allSee("", {&ann}));
    // The leaver's board that the host closes is hers to write back, and goes with her close.
    ann.tell("close 6000");
    ann.tell("close 6005");
    ASSERT_TRUE(server.restart());
    if (pupilFirst)
        ASSERT_EVENTUALLY(self->roster() == "Cy:1");
    else
        ASSERT_EVENTUALLY(ann.sees("roster") == "Ann:4" && rows(CONFERENCE_OBJ_TABLE_ID) == QList({6001, 6004}));
    settle(held ? 1500ms : 300ms);
    later.setRefusing(false);
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    EXPECT_EVENTUALLY(closed == QList({6000, 6005}));
    settle(held ? 1500ms : 500ms);
    EXPECT_EQ(closed, QList({6000, 6005}));
    EXPECT_EQ(rows(CONFERENCE_OBJ_TABLE_ID), QList({6001, 6002, 6004}));

    // At the next restart the closed tab stays closed, and the host writes back the leaver's again.
    server.stop();
    ASSERT_TRUE(server.restart());
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    settle(held ? 1500ms : 500ms);
    EXPECT_EQ(rows(CONFERENCE_OBJ_TABLE_ID), QList({6001, 6002, 6004}));

    // Taken over, the leaver's tab is the host's: closed by her while the server is away, it goes from those who were
    // in the class as her own tabs do.
    closed.clear();
    later.setRefusing(true);
    server.stop();
    ASSERT_TRUE(allSee("", {&ann}));
    ann.tell("close 6004");
    ASSERT_TRUE(server.restart());
    if (pupilFirst)
        ASSERT_EVENTUALLY(self->roster() == "Cy:1");
    else
        ASSERT_EVENTUALLY(ann.sees("roster") == "Ann:4" && rows(CONFERENCE_OBJ_TABLE_ID) == QList{6001});
    settle(held ? 1500ms : 300ms);
    later.setRefusing(false);
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    EXPECT_EVENTUALLY(closed == QList{6004});
    settle(held ? 1500ms : 500ms);
    EXPECT_EQ(closed, QList{6004});
    EXPECT_EQ(rows(CONFERENCE_OBJ_TABLE_ID), QList({6001, 6002}));
}

// A teacher whose program ended and started again is back in a node that never wrote her tabs: a restarted server
// that lacks them has not had them closed, and those who were in the class keep them.
TEST_F(Class, AfterAServerRestartTheTabsOfATeacherWhoseProgramStartedAgainStay)
{
    TcpRelay cysLine(server.port());
    self->join(cysLine.port(), CY, "Cy", "normal");
    QList<int> closed;
    self->facade.listen(notify::DELETE_TAB_BAR, &cysLine, [&](int tabId) { closed << tabId; });
    {
        OtherNode ann(server.port(), ANN, "Ann", "host");
        ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
        ann.tell("tab 6000 " + tabRowBy(6000, ANN));
        ann.tell("draw 6000 <Surface>Ann</Surface>");
        ASSERT_EVENTUALLY(rows(CONFERENCE_OBJ_TABLE_ID) == QList{6000} && rows(WHITEBOARD_OBJ_TABLE_ID) == QList{6000});
        settle(300ms);
    }
    TcpRelay annsLine(server.port());
    OtherNode annAgain(annsLine.port(), BO, "Ann", "host");
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&annAgain}));

    for (const bool pupilFirst : {true, false}) {
        TcpRelay& later = pupilFirst ? annsLine : cysLine;
        later.setRefusing(true);
        server.stop();
        ASSERT_TRUE(allSee("", {&annAgain}));
        ASSERT_TRUE(server.restart());
        settle(300ms);
        later.setRefusing(false);
        ASSERT_TRUE(allSee("Ann:4 Cy:1", {&annAgain}));
        settle(500ms);
        EXPECT_EQ(closed, QList<int>{}) << (pupilFirst ? "the pupil came back first" : "the teacher came back first");
    }
}

// The program that wrote the teacher's board, film and web page last has ended, and her new program never wrote them:
// as host, the new program writes them back after a restart, with the drawing, the film and the page that the tab
// shows, so that whoever enters finds them. A film from the ended program's plug-in went with it. The pupil, who holds
// them too, leaves that to the host.
TEST_F(Class, AfterAServerRestartTheHostWritesBackTheTabsOfAProgramThatEnded)
{
    self->join(server.port(), CY, "Cy", "normal");
    {
        OtherNode ann(server.port(), ANN, "Ann", "host");
        ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
        ann.tell("tab 6000 " + tabRowBy(6000, ANN, "show.whiteboard"));
        ann.tell("draw 6000 <Surface>Ann</Surface>");
        ann.tell("tab 6001 " + tabRowBy(6001, ANN));
        ann.tell("film 6001 http://127.0.0.1/DocSharing/film.mp4");
        ann.tell("tab 6002 " + tabRowBy(6002, ANN));
        ann.tell("film 6002 rtmp://127.0.0.1/qzMedia/300_6002_mov");
        ann.tell("tab 6003 " + tabRowBy(6003, ANN, "show.browser"));
        ann.tell("browse 6003 https://example.org/a");
        ASSERT_EVENTUALLY(ann.sees("pages") == "6003=https://example.org/a");
        ann.tell("browse 6003 https://example.org/b");
        ASSERT_EVENTUALLY(rows(CONFERENCE_OBJ_TABLE_ID) == QList({6000, 6001, 6002, 6003}) &&
                          rows(WHITEBOARD_OBJ_TABLE_ID) == QList{6000} &&
                          rows(MEDIA_OBJ_TABLE_ID) == QList({6001, 6002}) && rows(WEBSHARING_OBJ_TABLE_ID).size() == 2);
        settle(300ms);
    }
    OtherNode annAgain(server.port(), BO, "Ann", "host");
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&annAgain}));
    settle(300ms);

    server.stop();
    ASSERT_TRUE(server.restart());
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&annAgain}));
    const auto allBack = [&] {
        return rows(CONFERENCE_OBJ_TABLE_ID) == QList({6000, 6001, 6003}) &&
               rows(WHITEBOARD_OBJ_TABLE_ID) == QList{6000} && rows(MEDIA_OBJ_TABLE_ID) == QList{6001} &&
               rows(WEBSHARING_OBJ_TABLE_ID).size() == 1;
    };
    EXPECT_EVENTUALLY(allBack());
    EXPECT_FALSE(self->requests().ownRows().keeps(CONFERENCE_OBJ_TABLE_ID, 6000)) << "the pupil wrote the tab";
    OtherNode dee(server.port(), 14, "Dee", "normal");
    ASSERT_TRUE(allSee("Ann:4 Cy:1 Dee:1", {&annAgain, &dee}));
    EXPECT_EVENTUALLY(dee.sees("board") == "6000 <Surface>Ann</Surface>");
    EXPECT_EVENTUALLY(dee.sees("pages") == "6003=https://example.org/b") << dee.sees("pages").toStdString();
    EXPECT_TRUE(allBack());
}

// A page opened in a tab by someone who has left since is written back by nobody else: whoever writes the tab back
// writes the page that it shows with it, or the tab would come to whoever enters without its page.
TEST_F(Class, AfterAServerRestartAWebTabComesBackWithThePageOfAnOpenerWhoHasLeft)
{
    self->join(server.port(), CY, "Cy", "host");
    ASSERT_TRUE(allSee("Cy:4", {}));
    Recorder<WebChange> pages(self->facade, notify::BROWSER);
    self->requests().SendUpdateTabBarRequest(6000, tabRowBy(6000, CY, "show.browser"), true);
    self->requests().SendBrowseRequest("6000", "https://example.org/cys");
    ASSERT_TRUE(waitUntil([&] { return !pages.empty(); }));
    {
        OtherNode bo(server.port(), BO, "Bo", "normal");
        ASSERT_TRUE(allSee("Bo:1 Cy:4", {&bo}));
        bo.tell("browse 6000 https://example.org/bos");
        ASSERT_TRUE(waitUntil([&] { return pages.back().page->uri == "https://example.org/bos"; }));
    }
    ASSERT_TRUE(allSee("Cy:4", {}));
    settle(300ms);

    server.stop();
    ASSERT_TRUE(server.restart());
    ASSERT_TRUE(allSee("Cy:4", {}));
    OtherNode dee(server.port(), 14, "Dee", "normal");
    EXPECT_EVENTUALLY(dee.sees("pages") == "6000=https://example.org/bos") << dee.sees("pages").toStdString();
    EXPECT_EQ(rows(WEBSHARING_OBJ_TABLE_ID).size(), 1) << "only the page that the tab shows";
}

// A drawing is the user's work, though: one made while the link is down reaches a server that kept the class, on a
// board drawn on before or not yet, unless another drew on that board meanwhile, whose drawing then stands, at the
// one who drew while away too.
TEST_F(Class, ADrawingMadeWhileTheLinkWasDownReachesTheClassUnlessAnotherDrewMeanwhile)
{
    TcpRelay line(server.port());
    OtherNode ann(server.port(), ANN, "Ann", "host");
    self->join(line.port(), CY, "Cy", "normal");
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    ClassRequests& requests = self->requests();
    for (const int board : {6000, 6001, 6002})
        requests.SendNewTabBarRequest(board, QString("board %1").arg(board));
    for (const char* board : {"6000", "6002"})
        requests.SendWhiteBoardRequest(board, RCWhiteBoardApe::CHANGE, "<Surface/>");
    ASSERT_EVENTUALLY(rows(WHITEBOARD_OBJ_TABLE_ID) == QList({6000, 6002}));
    settle(300ms);
    std::map<int, QString> atCy;
    self->facade.listen(notify::WBD_UPDATE, &line,
                        [&](const DrawingChange& change) { atCy[change.rowId] = change.text; });
    const auto awayAndBack = [&](const std::function<void()>& meanwhile) {
        line.setRefusing(true);
        line.cut();
        ASSERT_EVENTUALLY(ann.sees("roster") == "Ann:4");
        meanwhile();
        line.setRefusing(false);
        ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    };

    // Ann reports only the latest drawing that she is told of, so the boards go away in turns.
    awayAndBack([&] { requests.SendWhiteBoardRequest("6000", RCWhiteBoardApe::CHANGE, "<Surface>Cy</Surface>"); });
    EXPECT_EVENTUALLY(ann.sees("board") == "6000 <Surface>Cy</Surface>");

    awayAndBack([&] {
        ann.tell("draw 6002 <Surface>Ann</Surface>");
        settle(300ms);
        for (const char* board : {"6001", "6002"})
            requests.SendWhiteBoardRequest(board, RCWhiteBoardApe::CHANGE, "<Surface>Cy again</Surface>");
    });
    // Board 6001 had no drawing yet. A write of 6002 would come after it.
    EXPECT_EVENTUALLY(ann.sees("board") == "6001 <Surface>Cy again</Surface>");
    settle(300ms);
    EXPECT_EQ(ann.sees("board"), "6001 <Surface>Cy again</Surface>") << "Ann's drawing stands";
    EXPECT_EQ(atCy[6002], "<Surface>Ann</Surface>") << "Cy is shown the board as the class has it";
}

// A drawing sent while the link is dead but not yet known to be, as when a router drops everything for a minute, is
// lost with that link; it is the user's work all the same, and reaches the class once the link is back.
TEST_F(Class, ADrawingSentIntoALinkThatHadDiedUnnoticedReachesTheClassOnceItIsBack)
{
    TcpRelay line(server.port());
    OtherNode ann(server.port(), ANN, "Ann", "host");
    self->join(line.port(), CY, "Cy", "normal");
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    ClassRequests& requests = self->requests();
    requests.SendNewTabBarRequest(6000, "board");
    requests.SendWhiteBoardRequest("6000", RCWhiteBoardApe::CHANGE, "<Surface/>");
    ASSERT_EVENTUALLY(ann.sees("board") == "6000 <Surface/>");
    settle(300ms);
    std::map<int, QString> atCy;
    self->facade.listen(notify::WBD_UPDATE, &line,
                        [&](const DrawingChange& change) { atCy[change.rowId] = change.text; });

    line.setSilent(true);
    ASSERT_TRUE(requests.canSend());
    requests.SendWhiteBoardRequest("6000", RCWhiteBoardApe::CHANGE, "<Surface>Cy</Surface>");
    settle(300ms);
    line.setRefusing(true);
    line.cut();
    ASSERT_EVENTUALLY(ann.sees("roster") == "Ann:4");
    line.setSilent(false);
    line.setRefusing(false);
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));

    EXPECT_EVENTUALLY(ann.sees("board") == "6000 <Surface>Cy</Surface>");
    settle(300ms);
    EXPECT_EQ(atCy[6000], "<Surface>Cy</Surface>") << "Cy's board stands as she drew it";
}

// The vote and quiz that the host published before his link dropped come back with his earlier node id as their owner:
// they are still his own, and he must not be shown them as published by another, which would put an empty result
// view over what he had counted.
TEST_F(Class, ANewLinkBringsTheHostNoneOfHisOwnVotesAndQuizzesAsAnothers)
{
    TcpRelay line(server.port());
    OtherNode ann(server.port(), ANN, "Ann", "normal");
    self->join(line.port(), CY, "Cy", "host");
    ASSERT_TRUE(allSee("Ann:1 Cy:4", {&ann}));
    ClassRequests& requests = self->requests();
    requests.votePublishRequest({.questionType = 1, .optionNumber = 4});
    requests.deliverPollRequest({.title = "Triangles"});
    ASSERT_EVENTUALLY(rows(CONFERENCE_OBJ_TABLE_ID) == QList({POLL_OBJ_TABLE_ID, VOTE_OBJ_TABLE_ID}));
    Recorder votes(self->facade, notify::RECEIVE_VOTE_PUBLISH);
    Recorder quizzes(self->facade, notify::QUIZ_DELIVER_POLL);
    const int oldNodeId = config().nodeID;

    line.cut();
    ASSERT_EVENTUALLY(config().nodeID != oldNodeId && rows(CONFERENCE_OBJ_ROSTER_ID).contains(config().nodeID));
    ASSERT_TRUE(allSee("Ann:1 Cy:4", {&ann}));
    EXPECT_EQ(server.conference(HeadlessNode::CLASS_NUMBER).rowOwner(CONFERENCE_OBJ_TABLE_ID, VOTE_OBJ_TABLE_ID),
              oldNodeId);
    EXPECT_TRUE(self->ape().holds_class_row(VOTE_OBJ_TABLE_ID) && self->ape().holds_class_row(POLL_OBJ_TABLE_ID));
    settle(300ms);
    EXPECT_TRUE(votes.empty());
    EXPECT_TRUE(quizzes.empty());
}

// A tab chosen while the link is down cannot reach the server. When the server comes back without the class's rows, the
// node writes its latest choice back rather than the version before it, which would switch everybody back, the node
// itself too; a version that another node wrote since stands.
TEST_F(Class, AfterAServerRestartATabChosenWhileTheLinkWasDownStaysChosen)
{
    TcpRelay line(server.port());
    OtherNode ann(server.port(), ANN, "Ann", "host");
    self->join(line.port(), CY, "Cy", "normal");
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    ClassRequests& requests = self->requests();
    for (const int tab : {6000, 6001, 6002})
        requests.SendNewTabBarRequest(tab, QString("tab %1 %2").arg(tab).arg(tab == 6000 ? "shown" : "hidden"));
    ASSERT_EVENTUALLY(rows(CONFERENCE_OBJ_TABLE_ID).size() == 3);
    std::map<int, QString> latest;
    const auto take = [&](const TabRow& row) { latest[row.tabId] = ByteReader(row.bytes).utf(); };
    self->facade.listen(notify::NEW_TAB_BAR, &line, take);
    self->facade.listen(notify::UPDATE_TAB_BAR, &line, take);

    line.setRefusing(true);
    server.stop();
    ASSERT_EVENTUALLY(!requests.canSend());
    // Cy turns from 6000 to 6001 and renames 6002 while nothing goes out.
    requests.SendUpdateTabBarRequest(6000, "tab 6000 hidden", true);
    requests.SendUpdateTabBarRequest(6001, "tab 6001 shown", true);
    requests.SendUpdateTabBarRequest(6002, "tab 6002 renamed", true);
    ASSERT_TRUE(server.restart());
    // Ann is back first and changes 6002 herself.
    ASSERT_EVENTUALLY(server.conference(HeadlessNode::CLASS_NUMBER).memberCount() == 1 &&
                      ann.sees("roster") == "Ann:4");
    ann.tell("tab 6002 Ann's version");
    ASSERT_EVENTUALLY(rows(CONFERENCE_OBJ_TABLE_ID) == QList{6002});
    line.setRefusing(false);

    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    EXPECT_EVENTUALLY(rows(CONFERENCE_OBJ_TABLE_ID).size() == 3);
    settle(300ms);
    EXPECT_EQ(latest[6000], "tab 6000 hidden");
    EXPECT_EQ(latest[6001], "tab 6001 shown");
    EXPECT_EQ(latest[6002], "Ann's version");
    EXPECT_TRUE(requests.ownRows().keeps(CONFERENCE_OBJ_TABLE_ID, 6001));
    EXPECT_FALSE(requests.ownRows().keeps(CONFERENCE_OBJ_TABLE_ID, 6002));
}

// A board or page drawn on while the link is down cannot reach the server either. A server that comes back without the
// class's rows gets the drawing as it is now, not the one before it, which the others would see while the node that
// drew still shows its own.
TEST_F(Class, AfterAServerRestartADrawingMadeWhileTheLinkWasDownReachesTheClass)
{
    TcpRelay line(server.port());
    OtherNode ann(server.port(), ANN, "Ann", "host");
    self->join(line.port(), CY, "Cy", "normal");
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    ClassRequests& requests = self->requests();
    const QString page = QString::number((6 << 10) + 2);
    requests.SendWhiteBoardRequest("6000", RCWhiteBoardApe::CHANGE, "<Surface/>");
    requests.SendWhiteBoardRequest(page, RCWhiteBoardApe::DOC_ANNOTATION, "<Page/>");
    ASSERT_EVENTUALLY(rows(WHITEBOARD_OBJ_TABLE_ID) == QList({6000, page.toInt()}));
    std::map<int, QString> latest;
    const auto take = [&](const DrawingChange& change) { latest[change.rowId] = change.text; };
    self->facade.listen(notify::WBD_UPDATE, &line, take);
    self->facade.listen(notify::DOC_ANNOTATION, &line, take);

    line.setRefusing(true);
    server.stop();
    ASSERT_EVENTUALLY(!requests.canSend());
    requests.SendWhiteBoardRequest("6000", RCWhiteBoardApe::CHANGE, "<Surface><Line/></Surface>");
    requests.SendWhiteBoardRequest(page, RCWhiteBoardApe::DOC_ANNOTATION, "<Page><Line/></Page>");
    ASSERT_TRUE(server.restart());
    line.setRefusing(false);

    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    EXPECT_EVENTUALLY(rows(WHITEBOARD_OBJ_TABLE_ID).size() == 2);
    settle(300ms);
    EXPECT_EQ(latest[6000], "<Surface><Line/></Surface>");
    EXPECT_EQ(latest[page.toInt()], "<Page><Line/></Page>");
}

// Two people draw on one board at the same moment. Each sends the whole board, so one drawing replaces the other; but
// every node, the two who drew among them, must end with the one that the server kept.
TEST_F(Class, TwoWhoDrawOnOneBoardAtOnceEndWithTheDrawingThatTheServerKept)
{
    TcpRelay line(server.port());
    OtherNode ann(server.port(), ANN, "Ann", "host");
    self->join(line.port(), CY, "Cy", "normal");
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    QStringList drawings;
    self->facade.listen(notify::WBD_UPDATE, &line, [&](const DrawingChange& change) { drawings.append(change.text); });

    // Cy's drawing is slower on its way, so the server takes Ann's first and keeps Cy's.
    line.delay(300ms);
    settle(100ms);
    self->requests().SendWhiteBoardRequest("6000", RCWhiteBoardApe::CHANGE, "<Surface>Cy</Surface>");
    ann.tell("draw 6000 <Surface>Ann</Surface>");
    EXPECT_EVENTUALLY(ann.sees("board") == "6000 <Surface>Cy</Surface>");
    settle(700ms);
    EXPECT_EQ(drawings, QStringList{});

    // Once Cy's own drawing is back, what others draw reaches Cy again.
    line.delay(0ms);
    settle(400ms);
    ann.tell("draw 6000 <Surface>Ann again</Surface>");
    EXPECT_EVENTUALLY(drawings == QStringList{"<Surface>Ann again</Surface>"});
}

// The node that kept the version before the choice writes it back too, and it may reach the server after the choice:
// it then loses to the choice all the same.
TEST_F(Class, AfterAServerRestartAChoiceOutlastsTheOlderVersionWrittenBackBehindIt)
{
    TcpRelay cysLine(server.port());
    TcpRelay annsLine(server.port());
    OtherNode ann(annsLine.port(), ANN, "Ann", "host");
    self->join(cysLine.port(), CY, "Cy", "normal");
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    ClassRequests& requests = self->requests();
    requests.SendNewTabBarRequest(6001, "tab 6001");
    ASSERT_EVENTUALLY(rows(CONFERENCE_OBJ_TABLE_ID) == QList{6001});
    ann.tell("tab 6001 Ann's version");
    ASSERT_EVENTUALLY(!requests.ownRows().keeps(CONFERENCE_OBJ_TABLE_ID, 6001));
    std::vector<QString> versions;
    self->facade.listen(notify::UPDATE_TAB_BAR, &cysLine,
                        [&](const TabRow& row) { versions.push_back(ByteReader(row.bytes).utf()); });

    cysLine.setRefusing(true);
    server.stop();
    ASSERT_EVENTUALLY(!requests.canSend());
    requests.SendUpdateTabBarRequest(6001, "Cy's choice", true);
    // Ann's join is described before Cy's choice arrives, and her version arrives after it.
    annsLine.delay(1s);
    ASSERT_TRUE(server.restart());
    ASSERT_EVENTUALLY(server.conference(HeadlessNode::CLASS_NUMBER).holdsObject(CONFERENCE_OBJ_TABLE_ID));
    cysLine.setRefusing(false);
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    EXPECT_EVENTUALLY(std::ranges::count(versions, "Ann's version") == 1 && versions.back() == "Cy's choice")
        << QStringList(versions.begin(), versions.end()).join(" | ").toStdString();
    settle(2500ms);
    EXPECT_EQ(versions.back(), "Cy's choice");
}

/// Whether the host's version reaches the restarted server before the one who chose while away is back, or after her
/// choice, or whether she takes nothing over (a film's tab whose film she never saw), back before or after the choice.
enum class TakeOver { HostFirst, HostAfterTheChoice, None, NoneAfterTheChoice };

class ClassWithATabTakenOver : public Class, public testing::WithParamInterface<TakeOver> {};

INSTANTIATE_TEST_SUITE_P(, ClassWithATabTakenOver,
                         testing::Values(TakeOver::HostFirst, TakeOver::HostAfterTheChoice, TakeOver::None,
                                         TakeOver::NoneAfterTheChoice),
                         [](const auto& info) {
                             return std::string(info.param == TakeOver::HostFirst            ? "HostFirst"
                                                : info.param == TakeOver::HostAfterTheChoice ? "HostAfterTheChoice"
                                                : info.param == TakeOver::None               ? "NoTakeOver"
                                                                               : "NoTakeOverAfterTheChoice");
                         });

// A board written under a node that its writer has since left, as after a lost link, looks to the host like the tab
// of one who has gone: after a restart she takes it over, under her own name. The writer, back, still holds it, and
// chose something else for it while the server was away: her choice stands, in whichever order the two arrive.
TEST_P(ClassWithATabTakenOver, AfterAServerRestartAChoiceOutlastsTheHostsTakeOverOfTheVersionBeforeIt)
{
    const bool hostFirst = GetParam() == TakeOver::HostFirst;
    const bool takesOver = GetParam() == TakeOver::HostFirst || GetParam() == TakeOver::HostAfterTheChoice;
    const QString type = takesOver ? "show.whiteboard" : "show.mediasharing.all";
    TcpRelay cysLine(server.port());
    TcpRelay annsLine(server.port());
    OtherNode ann(annsLine.port(), ANN, "Ann", "host");
    self->join(cysLine.port(), CY, "Cy", "normal");
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    ClassRequests& requests = self->requests();
    requests.SendNewTabBarRequest(6001, tabRowBy(6001, CY, type));
    ASSERT_EVENTUALLY(rows(CONFERENCE_OBJ_TABLE_ID) == QList{6001});
    settle(300ms);
    cysLine.setRefusing(true);
    cysLine.cut();
    ASSERT_EVENTUALLY(ann.sees("roster") == "Ann:4");
    cysLine.setRefusing(false);
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    settle(300ms);
    ASSERT_TRUE(requests.ownRows().keeps(CONFERENCE_OBJ_TABLE_ID, 6001));
    std::vector<QString> versions;
    for (const auto written : {notify::NEW_TAB_BAR, notify::UPDATE_TAB_BAR})
        self->facade.listen(written, &cysLine,
                            [&](const TabRow& row) { versions.push_back(ByteReader(row.bytes).utf()); });

    cysLine.setRefusing(true);
    server.stop();
    ASSERT_EVENTUALLY(!requests.canSend());
    requests.SendUpdateTabBarRequest(6001, "Cy's choice", true);
    if (GetParam() == TakeOver::HostAfterTheChoice || GetParam() == TakeOver::NoneAfterTheChoice)
        annsLine.delay(1s);
    ASSERT_TRUE(server.restart());
    if (hostFirst)
        ASSERT_EVENTUALLY(rows(CONFERENCE_OBJ_TABLE_ID) == QList{6001});
    else
        ASSERT_EVENTUALLY(server.conference(HeadlessNode::CLASS_NUMBER).holdsObject(CONFERENCE_OBJ_TABLE_ID));
    cysLine.setRefusing(false);
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));
    EXPECT_EVENTUALLY(!versions.empty() && versions.back() == "Cy's choice")
        << QStringList(versions.begin(), versions.end()).join(" | ").toStdString();
    settle(2500ms);
    EXPECT_EQ(versions.back(), "Cy's choice");
    EXPECT_TRUE(requests.ownRows().keeps(CONFERENCE_OBJ_TABLE_ID, 6001));

    // The teacher shows the tab again as it was: that is her act, not a take-over, and it stands.
    const QString shownAgain = Base64::encodeString(QString(Base64::decodeToString(tabRowBy(6001, CY, type)))
                                                        .replace("<sendID>13</sendID>", "<sendID>11</sendID>"));
    ann.tell("tab 6001 " + shownAgain);
    EXPECT_EVENTUALLY(versions.back() == shownAgain);
    settle(1500ms);
    EXPECT_EQ(versions.back(), shownAgain);
}

TEST_F(Class, ANewerLoginOfTheHostRemovesTheOlderAndStaysHost)
{
    OtherNode older(server.port(), ANN, "Ann", "host");
    ASSERT_EVENTUALLY(older.sees("roster") == "Ann:4");
    Recorder departures(self->facade, notify::DELETE_ROSTER);
    self->join(server.port(), CY, "Ann", "host");

    ASSERT_EVENTUALLY(!departures.empty());
    EXPECT_EQ(departures[0].item, ANN);
    EXPECT_EQ(self->roster(), "Ann:4");
    EXPECT_EQ(config().hostID, CY);
    EXPECT_EQ(self->meeting->get_host_node_id(), CY);
}

TEST_F(Class, ARemovedNodeLogsOutFromInsideTheReadLoop)
{
    OtherNode ann(server.port(), ANN, "Ann", "host");
    self->join(server.port(), CY, "Cy", "normal");
    ASSERT_TRUE(allSee("Ann:4 Cy:1", {&ann}));

    const QPointer<MeetingProxy> meeting = self->meeting;
    ApplicationFacade& facade = self->facade;
    QObject frame;
    facade.listen(notify::DELETE_ROSTER, &frame, [&] {
        meeting->SendDisConnectRequest();
        facade.removeProxy(MeetingProxy::NAME);
        facade.removeProxy(UserListProxy::NAME);
    });
    ann.tell(QString("kick %1").arg(CY));
    ann.tell("teach");

    ASSERT_EVENTUALLY(!meeting);
    Recorder failures(facade, notify::SOCKET_DOWN);
    EXPECT_EVENTUALLY(ann.sees("roster") == "Ann:4");
    EXPECT_EVENTUALLY(server.conference(HeadlessNode::CLASS_NUMBER).memberCount() == 1);
    Clock::advance(2min);
    EXPECT_TRUE(failures.empty());
}

TEST_F(Class, AFullClassRefusesTheJoin)
{
    server.conference(HeadlessNode::CLASS_NUMBER).capacity = 1;
    OtherNode ann(server.port(), ANN, "Ann", "host");
    ASSERT_EVENTUALLY(ann.sees("roster") == "Ann:4");

    Recorder refusals(self->facade, notify::CONNECTFAIL);
    Recorder links(self->facade, notify::SOCKET_UP);
    self->join(server.port(), CY, "Cy", "normal");
    ASSERT_EVENTUALLY(!links.empty());
    ASSERT_TRUE(waitUntil([&] {
        Clock::advance(100ms);
        return !refusals.empty();
    }));
    EXPECT_EQ(refusals[0].error, RET_FULL_CAPACITY);
}

} // namespace
} // namespace mirvala::test
