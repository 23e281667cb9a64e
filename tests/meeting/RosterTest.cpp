// Joining, the own roster row, and who counts as host, presenter and participant.
#include "ScriptedClass.h"

namespace mirvala::test {
namespace {

// Adds a reader for the own roster row to ScriptedClass. Participants is just another name for
// ScriptedClass itself, so the tests under that name cannot call lastOwnRow().
class Joining : public ScriptedClass {
protected:
    // Takes the newest entry of written(), so a test that has caused several writes sees the state
    // after the last one. Something must have been written since the record was last emptied,
    // because back() on an empty list is undefined.
    RCNodeInfoRecordPdu lastOwnRow() { return decodePdu<RCNodeInfoRecordPdu>(written().back().bytes); }
};
using Participants = ScriptedClass;

// Turns the join traffic into one text line per session request and compares the whole, so a
// changed order, id, name or channel shows up in a single diff. In the expected ids the upper 16
// bits match the channel where one is joined: 720897 is 11 * 65536 + 1, and 1114114 is 17 * 65536
// + 2.
TEST_F(Joining, NineEntitiesRegisterTheirObjectsInOrder)
{
    // Decides how many rows the audio and video tables start with: two here, hence 917505 917506
    // and 983041 983042 in the expected text. The scr list still gets a single row.
    config().maxMediaChannels = 2;
    connectAs("normal");

    QStringList requests;
    for (const RCSendDataPdu& envelope : sent()) {
        if (envelope.subType == RCPDU_CHANNEL_JOIN_REQUEST) {
            // A channel join is credited to the session request before it. last() needs an entry,
            // so a channel join arriving ahead of the first session request would break the test
            // here.
            requests.last() += QString(", channel %1").arg(envelope.channelId);
            continue;
        }
        const auto join = decodePdu<RCSessionJoinRequestPdu>(envelope.data);
        RCRegistryOperator items;
        items.unpack(join.sessionData);
        requests << decodePdu<RCRegistryRegisterKeyPdu>(items.get_item_data(0)).tag;
        // Item 0 is the registry key, which gave the tag above, so the objects start at 1. An item
        // that reads as an object update holds a table's first rows, and their ids are added
        // behind the object registered before it; the rest are registrations, shown as type, id
        // and name.
        for (qsizetype i = 1; i < items.item_size(); ++i) {
            if (const auto firstRows = items.get_update_obj_item(i)) {
                for (const auto& row : decodePdu<RCRegstryTableInsertItemPdu>(firstRows->userData).items)
                    requests.last() += QString(" %1").arg(row.itemIdx);
            } else {
                const auto object = decodePdu<RCRegistryRegisterObjPdu>(items.get_item_data(i));
                requests.last() += QString(", %1 %2 %3").arg(object.type).arg(object.objId).arg(object.name);
            }
        }
    }
    EXPECT_EQ(requests.join('\n'),
              "con-tag, 202 720897 node list, 213 720898 mic list, 206 720899 tabbar list, 205 720900 id list, "
              "channel 11\n"
              "cha-tag, 206 786433 chat list, channel 12\n"
              "wbd-tag, 206 1179649 wbd list, channel 18\n"
              "web-tag, 206 1048577 web list, channel 16\n"
              "doc-tag, 206 1114113 doc list, 206 1114114 doc list h5, channel 17\n"
              "med-tag, 206 1245185 med list, channel 19\n"
              "aud-tag, 206 917505 audio channel list 917505 917506\n"
              "vid-tag, 206 983041 video channel list 983041 983042\n"
              "scr-tag, 206 1310721 scr list 1310721");
}

// The own row goes out when the first roster report has been handled, not at connecting. The
// second, empty report must cause neither another row nor another CONF_INITIALIZED.
TEST_F(Joining, TheNodeAnnouncesItselfOnceAfterTheFirstRows)
{
    config().selfSkype = "me.skype";
    connectAs("assistant");
    // Empties the record of the join requests, so that what is read later was set off by the
    // roster report.
    sent();
    Recorder initialized(facade, notify::CONF_INITIALIZED);
    // Checks the order from inside the notification: while the first rows are being passed on, the
    // conference must not yet count as initialized.
    facade.listen(notify::UPDATE_ROSTER, &initialized, [&] { EXPECT_FALSE(ape().conf_inited()); });
    reportNodes({{.nodeId = HOST, .role = NR_MASTER}});

    const RCNodeInfoRecordPdu row = lastOwnRow();
    EXPECT_EQ(row.nodeId, SELF);
    EXPECT_EQ(row.role, NR_ASSISTANT);
    EXPECT_EQ(row.deviceType, 1);
    EXPECT_EQ(decodePdu<RCNodeInfoUserDataPdu>(row.userData).skype, "me.skype");

    reportNodes({});
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(initialized.size(), 1u);
}

// The clock is not advanced between rounds, so an id derived from the time alone would repeat and
// fail the test.
TEST_F(Joining, NodesThatLoseTheirServerAtOneInstantDrawDifferentIds)
{
    connectAs("normal");
    QSet<int> ids;
    for (int node = 0; node < 20; ++node) {
        // Puts the id back to the same start each round, so that the draws cannot differ merely
        // because the previous id did.
        meeting->conference().set_node_id(SELF);
        meeting->conference().send(RCApeEvent::E_CONNECT_SERVER_FAILURE, QString("socket.close.Error"));
        EXPECT_EQ(meeting->conference().node_id(), config().nodeID);
        ids << config().nodeID;
    }
    // The ids are drawn by chance, so up to two repeats among the 20 are tolerated instead of
    // demanding 20 distinct values.
    EXPECT_GE(ids.size(), 18);
}

TEST_F(Joining, ANewLinkTakesNoRequestsUntilItsJoinIsAnswered)
{
    enterAs("normal");
    Recorder failures(facade, notify::SOCKET_DOWN);
    server.close();
    ASSERT_EVENTUALLY(!failures.empty());
    // The client waits out connectTimeout before it tries again, so the test clock has to be moved
    // on before the server can accept a new link.
    Clock::advance(Millis(config().connectTimeout));
    server.accept();
    server.acknowledge();
    EXPECT_EQ(server.readEnvelope().type, RCPDU_CONNECT_PROVIDER_REQUEST);

    // The link is up and the provider request has gone out, but no answer has come. In this state
    // a request must be refused and must not be queued: SendChatNotify reports false, and nothing
    // from either call reaches the server.
    EXPECT_FALSE(requests().SendChatNotify({}));
    requests().SendDeleteTabBarRequest(5000);
    EXPECT_TRUE(sent().isEmpty());

    const RCConferenceJoinResponsePdu answer{.result = RET_SUCCESS, .confDesc = RCConferenceDescriptorPdu{}};
    server.send({.type = RCPDU_CONNECT_PROVIDER_RESPONSE, .data = encodePdu(answer)});
    // The answer travels over the socket and is handled some time later, so the request is
    // repeated until it is accepted.
    EXPECT_EVENTUALLY(requests().SendChatNotify({}));
}

// New ids are announced only when the pool was empty: the pool outlives the link, the entities do not.
TEST_F(Joining, EachLinkIsAnnouncedAndANewOneStartsAsAFreshNode)
{
    QStringList heard;
    for (const auto topic : {notify::CONNECTTING, notify::SOCKET_UP, notify::CONNECTTED, notify::CONF_INITIALIZED,
                             notify::LOAD_PREPARE_DOCUMENT, notify::LOAD_PREPARE_MUSIC})
        facade.listen(topic, this, [&heard, topic] { heard << nameOf(topic); });
    facade.listen(notify::SOCKET_DOWN, this,
                  [&heard](const LinkFailure& failure) { heard << QString("socket.down %1").arg(failure.nodeID); });
    // Answers the request for new ids with a range of 1000 starting at the given number. The first
    // call fills the empty pool and so leads to the two load notices; the second, with 7000, finds
    // ids left and must add nothing to what was heard.
    const auto answerIds = [this](int start) {
        RCRegistryOperator items;
        items.add_response_obj(RCPDU_REG_COUNTER_RESPONSE_PDU, CONFERENCE_OBJ_COUNTER_ID,
                               encodePdu(RCRegistryCounterResponsePdu{.start = start, .end = start + 1000}));
        receive(CONFERENCE_SESSION_ID, RCPDU_REG_ADAPTER, *items.pack());
    };

    enterAs("normal");
    answerIds(5000);
    // Gives the first link a raised hand and open devices, so that the checks at the end have
    // something that must be gone after reconnecting.
    ape().hand_up(true);
    ape().updateCamMicStatus(true, true, 983041);
    EXPECT_EQ(heard.join(", "), "connectting, socket.up, connectted, conference.initialized, "
                                "load.prepared.document, load.prepared.music");
    heard.clear();

    server.close();
    ASSERT_EVENTUALLY(!heard.isEmpty());
    // A new id is drawn as soon as the link fails, and another when the reconnect begins. This one
    // is kept because the second socket.down names it, while the first names 7, the id of SELF.
    const int drawnAtFailure = config().nodeID;
    EXPECT_NE(drawnAtFailure, SELF);
    // The attempt to reconnect counts as a failure of the link that was being drawn up.
    Clock::advance(Millis(config().connectTimeout));
    server.admit();
    // Has to be read after admit(), since the id drawn at the failure has been replaced by then.
    const int newId = config().nodeID;
    EXPECT_EQ(meeting->conference().node_id(), newId);
    sent();
    reportNodes({});
    EXPECT_EQ(written().front().rowId, newId);
    answerIds(7000);
    EXPECT_EQ(
        heard.join(", "),
        QString("socket.down 7, socket.down %1, socket.up, connectted, conference.initialized").arg(drawnAtFailure));

    // The roster row of the new node keeps who the user is, and nothing of what the lost link had open.
    const NodeRecord record = ape().self_node_info();
    EXPECT_EQ(record, meeting->conference().node_info());
    const RCNodeInfoRecordPdu& self = *record;
    EXPECT_EQ(self.nodeId, newId);
    EXPECT_EQ(self.name, "Me");
    EXPECT_EQ(self.userId, "Me");
    EXPECT_EQ(self.role, NR_NORMAL);
    EXPECT_EQ(self.status, NR_DEFAULT);
    EXPECT_TRUE(self.videoRecords.isEmpty());
    EXPECT_EQ(self.handUpTime, RCNodeInfoRecordPdu::HAND_DOWN_TIME);
}

TEST_F(Joining, OutsideALiveClassEvenTheHostIsAnOrdinaryParticipant)
{
    connectAs("host");
    sent();
    // Changed after connecting but before the first rows, because the role in the own row is
    // settled when those rows arrive. An empty report is enough to set that off.
    config().clientType = Config::CT_P2PMEETING;
    reportNodes({});
    EXPECT_EQ(lastOwnRow().role, NR_NORMAL);
    EXPECT_TRUE(config().isNormal());
}

TEST_F(Joining, TheOwnRowFollowsHandDevicesAndReplay)
{
    enterAs("host");
    ape().hand_up(true);
    // The expected time is cut to 32 bits in the same way as the row's field, as milliseconds
    // since the epoch do not fit into that range.
    EXPECT_EQ(lastOwnRow().handUpTime, qint32(Clock::epochMillis()));

    ape().updateShamLiveStatus(true, "lesson", 983042);
    RCNodeInfoRecordPdu row = lastOwnRow();
    EXPECT_EQ(row.status, NR_HAND_UP | NR_SHAMLIVE_OPEN);
    EXPECT_EQ(row.liveType, 1);
    EXPECT_EQ(row.shamLives.at(0).xmlName, "lesson");

    // Undoes the hand and the sham live one after the other, and each must clear its own traces:
    // the status bit, liveType and shamLives, and the time, which returns to 2147483647, the
    // largest signed 32-bit value.
    ape().updateShamLiveStatus(false, "lesson", 983042);
    ape().hand_up(false);
    ape().mic_open(true, 983045);
    // Opens the camera and closes the microphone that mic_open had just opened. The microphone bit
    // disappears, and the one audio record left carries 983041 and not 983045.
    ape().updateCamMicStatus(true, false, 983041);
    row = lastOwnRow();
    EXPECT_EQ(row.status, NR_CAMERA_OPEN);
    EXPECT_EQ(row.handUpTime, 2147483647);
    EXPECT_EQ(row.liveType, 0);
    EXPECT_TRUE(row.shamLives.isEmpty());
    ASSERT_EQ(row.audioRecords.size(), 1);
    EXPECT_EQ(row.audioRecords[0].deviceId, 983041);
}

// Each queue call must travel as its own message with one item. The expected lines read subtype,
// object, owner, item id, data and index; deleting sends the item id alone.
TEST_F(Joining, TheQueueTakesOneItemAtATimeAndTheRecordPlayerWritesNoRosterRow)
{
    enterAs("normal");
    EXPECT_EQ(ape().insert_queue(CONFERENCE_OBJ_QUEUE_ID, SELF, 9, "a", 0), R_OK);
    EXPECT_EQ(ape().update_queue(CONFERENCE_OBJ_QUEUE_ID, SELF, 9, "b", 0), R_OK);
    ape().update_queue(CONFERENCE_OBJ_QUEUE_ID, SELF, 9, {}, 3);
    ape().delete_queue(CONFERENCE_OBJ_QUEUE_ID, 9);

    QStringList items;
    for (const RCSendDataPdu& envelope : sent()) {
        RCRegistryOperator message;
        message.unpack(envelope.data);
        // value() throws if the message holds no object update, which fails the test instead of
        // letting an empty item through.
        const RCRegistryUpdateObjPdu item = message.get_update_obj_item(0).value();
        QString text = QString("%1 %2:").arg(item.subType).arg(item.objId);
        if (item.subType == RCPDU_REG_QUEUE_DELETE_PDU) {
            text += QString(" %1").arg(decodePdu<RCRegistryQueueDeleteItemPdu>(item.userData).itemId);
        } else {
            // A missing index would print as -1, so it cannot pass for index 0. An update called
            // with 0 goes out with index 1, while one called with 3 keeps 3.
            for (const auto& queued : decodePdu<RCRegistryQueueUpdateItemPdu>(item.userData).items)
                text += QString(" %1 %2 '%3' %4")
                            .arg(queued.owner)
                            .arg(queued.itemId)
                            .arg(QString::fromUtf8(queued.itemData))
                            .arg(queued.itemIdx.value_or(-1));
        }
        items << text;
    }
    EXPECT_EQ(items.join('\n'), "255 720898: 7 9 'a' 0\n"
                                "257 720898: 7 9 'b' 1\n"
                                "257 720898: 7 9 '' 3\n"
                                "256 720898: 9");

    // For this client type the roster calls still report R_OK, so callers need no special case,
    // yet nothing is sent.
    config().clientType = Config::CT_RECORDPLAYER;
    EXPECT_EQ(ape().update_roster(), R_OK);
    EXPECT_EQ(ape().delete_roster(PUPIL), R_OK);
    ape().hand_up(true);
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(Participants, RolesMoveWithTheRosterUpdates)
{
    enterAs("normal");
    // The presenter takes the host's role and thereby stops being presenter: presenterID falls to
    // -1 while hostID moves to the same node.
    reportNodes({{.nodeId = PRESENTER, .role = NR_MASTER, .userId = "p"}});
    EXPECT_EQ(config().hostID, PRESENTER);
    EXPECT_EQ(config().hostUserID, "p");
    EXPECT_EQ(config().presenterID, -1);

    // The former host's row arrives after the new host is known, so its lower role must not clear
    // hostID. With nobody presenting, users->presenterNodeID() answers with the host.
    reportNodes({{.nodeId = HOST, .role = NR_NORMAL}});
    EXPECT_EQ(meeting->get_host_node_id(), PRESENTER);
    EXPECT_EQ(users->presenterNodeID(), PRESENTER);

    // One report carries both changes: the host becomes ordinary, which clears hostID, and the
    // pupil becomes presenter. hasPresenter() stays false even so, so it does not tell whether
    // anyone presents.
    reportNodes({{.nodeId = PRESENTER, .role = NR_NORMAL}, {.nodeId = PUPIL, .role = NR_SLAVE}});
    EXPECT_EQ(config().hostID, -1);
    EXPECT_EQ(ape().presenter_node_id(), PUPIL);
    EXPECT_FALSE(users->hasPresenter());
}

// An assistant who presented for a while goes back to assisting, and nobody presents after her.
TEST_F(Participants, TheAssistantsRowEndsTheRoleOfPresenterButNotOfHost)
{
    enterAs("normal");
    reportNodes({{.nodeId = ASSISTANT, .role = NR_SLAVE, .userId = "a"}});
    ASSERT_EQ(config().presenterID, ASSISTANT);
    reportNodes({{.nodeId = ASSISTANT, .role = NR_ASSISTANT, .userId = "a"}});
    EXPECT_EQ(config().presenterID, -1);
    EXPECT_EQ(ape().presenter_node_id(), -1);

    // A host steps down only when another has taken the role, whose row names the host already.
    reportNodes({{.nodeId = HOST, .role = NR_ASSISTANT}});
    // Compare RolesMoveWithTheRosterUpdates, where a row with NR_NORMAL does clear hostID;
    // NR_ASSISTANT leaves it as it was.
    EXPECT_EQ(config().hostID, HOST);
    EXPECT_EQ(meeting->get_host_node_id(), HOST);
}

TEST_F(Participants, StaleRowsOfHostAndPresenterGoWithoutClearingTheirSuccessors)
{
    enterAs("normal");
    reportNodes({{.nodeId = 30, .role = NR_MASTER, .userId = "h"}, {.nodeId = 31, .role = NR_SLAVE, .userId = "p"}});
    // Both roles already belong to 30 and 31, so the departures of the old holders must be matched
    // by node id before anything is cleared.
    reportDeparture(HOST);
    reportDeparture(PRESENTER);
    EXPECT_EQ(config().hostID, 30);
    EXPECT_EQ(config().presenterID, 31);

    reportDeparture(30);
    reportDeparture(31);
    EXPECT_EQ(config().hostID, -1);
    EXPECT_EQ(config().hostUserID, "");
    EXPECT_EQ(ape().presenter_node_id(), -1);
    // Four members were listed, 30 and 31 made six, and four have left, which leaves the assistant
    // and the pupil.
    EXPECT_EQ(config().userNum, 2);
}

TEST_F(Participants, OnlyNewVisibleNodesAreAnnounced)
{
    enterAs("invisible");
    Recorder arrivals(facade, notify::NEW_USER_COME_IN);
    // Three cases in one report: an unseen stranger, who is neither listed nor announced; a known
    // member with a new name, who is updated without an announcement; and the own row, which is
    // listed although its role is NR_INVISIBLE.
    reportNodes({{.nodeId = 30, .name = "Spy", .role = NR_INVISIBLE},
                 {.nodeId = PUPIL, .name = "Renamed", .role = NR_NORMAL},
                 {.nodeId = SELF, .name = "Me", .role = NR_INVISIBLE}});

    EXPECT_EQ(roster(), "Assistant:16 Host:4 Me:32 Presenter:8 Renamed:1");
    EXPECT_EQ(arrivals.size(), 1u);
    // A node left out of the list can still be looked up. For an unknown id the lookups fall back
    // to the id as text, NR_NORMAL and -1.
    EXPECT_EQ(meeting->get_node_name(30), "Spy");
    EXPECT_EQ(meeting->get_node_name(31), "31");
    EXPECT_EQ(meeting->get_node_role(31), NR_NORMAL);
    EXPECT_EQ(meeting->get_node_deviceType(31), -1);
}

// An observer may stand in for the host and then go unseen again: it leaves the lists as it came into them.
TEST_F(Participants, AMemberWhoGoesUnseenLeavesTheList)
{
    enterAs("normal");
    const int before = config().userNum;
    Recorder departures(facade, notify::DELETE_ROSTER);
    reportNodes({{.nodeId = 30, .name = "Observer", .role = NR_MASTER}});
    ASSERT_EQ(config().userNum, before + 1);

    reportNodes({{.nodeId = 30, .name = "Observer", .role = NR_INVISIBLE}});
    EXPECT_EQ(roster(), "Assistant:16 Host:4 Presenter:8 Pupil:1");
    EXPECT_EQ(config().userNum, before);
    ASSERT_EQ(departures.size(), 1u);
    EXPECT_EQ(departures[0].item, 30);

    // Unseen it stays so, a raised hand and its leaving included, and one never seen is never taken away.
    reportNodes({{.nodeId = 30, .name = "Observer", .role = NR_INVISIBLE, .status = NR_HAND_UP},
                 {.nodeId = 32, .name = "Spy", .role = NR_INVISIBLE}});
    reportDeparture(30);
    EXPECT_EQ(roster(), "Assistant:16 Host:4 Presenter:8 Pupil:1");
    // The count grows by one, not more, over the raised hand, the row of 32 and the departure of
    // 30.
    EXPECT_EQ(departures.size(), 2u);
}

// The server may hand out a row again that is listed already, as when a node's link comes back under its own id.
TEST_F(Participants, ARowInsertedAgainIsListedCountedAndAnnouncedOnce)
{
    enterAs("normal");
    const int before = config().userNum;
    Recorder arrivals(facade, notify::NEW_USER_COME_IN);
    RCRegistryRosterOperator rows(ROT_INSERT);
    rows.add_item(30, encodePdu(RCNodeInfoRecordPdu{.nodeId = 30, .name = "Late"}));
    report(CONFERENCE_OBJ_ROSTER_ID, RCPDU_REG_ROSTER_INSERT_PDU, rows.pack());
    // The same insert a second time must replace the listed row. A single departure later has to
    // bring the count back, which would fail if the repeat had been counted.
    report(CONFERENCE_OBJ_ROSTER_ID, RCPDU_REG_ROSTER_INSERT_PDU, rows.pack());

    EXPECT_EQ(std::ranges::count_if(users->users(), [](const NodeRecord& user) { return user->nodeId == 30; }), 1);
    EXPECT_EQ(config().userNum, before + 1);
    EXPECT_EQ(arrivals.size(), 1u);
    reportDeparture(30);
    EXPECT_EQ(config().userNum, before);
}

TEST_F(Participants, GuestsAreNotEachOthersOlderLogins)
{
    enterAs("normal");
    Recorder removals(facade, notify::SEND_DELETE_ROSTER_REQ);
    // Both forms of a guest's id are tried. The other node's row comes before the own one, the
    // order in which a real account would be taken for an older login.
    for (const QString guest : {"0", ""}) {
        config().userID = guest;
        reportNodes({{.nodeId = PUPIL, .userId = guest}, {.nodeId = SELF, .userId = guest}});
    }
    EXPECT_TRUE(removals.empty());
}

// The own row removes the account's logins from before this node whenever it comes; one that comes after this node
// is the newer, which removes this one, and is left alone though this node changes its row before it goes.
TEST_F(Participants, TheOwnRowRemovesTheOlderLoginsOfItsAccountAndNoLaterOne)
{
    enterAs("normal");
    config().userID = "2001";
    Recorder removals(facade, notify::SEND_DELETE_ROSTER_REQ);
    reportNodes({{.nodeId = 30, .userId = "2001"}, {.nodeId = SELF, .userId = "2001"}});
    reportNodes({{.nodeId = 40, .userId = "2001"}, {.nodeId = 41, .userId = "2002"}});
    reportNodes({{.nodeId = SELF, .status = 1, .userId = "2001"}});
    // The first 30s come from the own row's first arrival, which looks twice because it is not
    // listed yet; the third comes from its status change. 40 shares the account but came later,
    // and 41 belongs to another account.
    EXPECT_EQ(removals, (std::vector<int>{30, 30, 30}));
}

// An observer is in nobody's list, its own other logins' included, and is still one user: the newer login removes the
// older one, and knows of a later one, though neither of them is listed.
TEST_F(Participants, AnObserversOwnRowRemovesItsOlderUnseenLoginAndKnowsOfTheLaterOne)
{
    enterAs("invisible");
    config().userID = "2001";
    Recorder removals(facade, notify::SEND_DELETE_ROSTER_REQ);
    reportNodes({{.nodeId = 30, .role = NR_INVISIBLE, .userId = "2001"},
                 {.nodeId = 31, .role = NR_INVISIBLE, .userId = "2002"},
                 {.nodeId = SELF, .name = "Me", .role = NR_INVISIBLE, .userId = "2001"}});
    EXPECT_EQ(removals, (std::vector<int>{30, 30})) << "an own row not listed yet looks twice, as for anybody";
    EXPECT_TRUE(users->isLoggedInElsewhere());
    reportDeparture(30);
    EXPECT_FALSE(users->isLoggedInElsewhere());

    // Node 40 arrives after the own row, so the next change of that row must not remove it, though
    // it does count as a login elsewhere.
    reportNodes({{.nodeId = 40, .role = NR_INVISIBLE, .userId = "2001"}});
    reportNodes({{.nodeId = SELF, .name = "Me", .role = NR_INVISIBLE, .status = NR_HAND_UP, .userId = "2001"}});
    EXPECT_EQ(removals, (std::vector<int>{30, 30})) << "the later login is left alone";
    EXPECT_TRUE(users->isLoggedInElsewhere());
    EXPECT_EQ(roster(), "Assistant:16 Host:4 Me:32:hand Presenter:8 Pupil:1");
}

// An observer whose link came back under a new id finds its old row still in the class, and removes it as any older
// login of its account, though that row was its own and went out to the lists while it was.
TEST_F(Participants, AnObserverBackFromALostLinkRemovesItsOwnOldRow)
{
    enterAs("invisible");
    config().userID = "2001";
    reportNodes({{.nodeId = SELF, .name = "Me", .role = NR_INVISIBLE, .userId = "2001"}});

    server.close();
    ASSERT_EVENTUALLY(config().nodeID != SELF);
    Clock::advance(Millis(config().connectTimeout));
    server.admit();
    const int newId = config().nodeID;
    // The recorders start after the reconnect, so they hold nothing from the lost link.
    Recorder removals(facade, notify::SEND_DELETE_ROSTER_REQ);
    Recorder departures(facade, notify::DELETE_ROSTER);
    // The old row is listed ahead of the new one and therefore counts as the older login. SELF is
    // now just a foreign id, and it appears twice because the new own row is not listed yet.
    reportNodes({{.nodeId = SELF, .name = "Me", .role = NR_INVISIBLE, .userId = "2001"},
                 {.nodeId = newId, .name = "Me", .role = NR_INVISIBLE, .userId = "2001"}});
    EXPECT_EQ(removals, (std::vector<int>{SELF, SELF}));
    EXPECT_TRUE(departures.empty()) << "the old row was in no list of this link";
    EXPECT_TRUE(users->isLoggedInElsewhere());
}

// Somebody who has left and come back is found again by her account, under her latest login; guests share ids, so
// none of them is anybody in particular.
TEST_F(Participants, AnAccountIsFoundAgainUnderItsLatestNodeButNoGuestIs)
{
    enterAs("host");
    reportNodes({{.nodeId = 30, .userId = "2001"}, {.nodeId = 31, .userId = ""}, {.nodeId = 32, .userId = "0"}});
    EXPECT_EQ(users->accountOf(30), "2001");
    reportDeparture(30);
    EXPECT_EQ(users->accountOf(30), std::nullopt);
    // The account is forgotten along with its node, so a lookup between leaving and returning
    // finds nobody.
    EXPECT_EQ(users->nodeOfAccount("2001"), std::nullopt);

    reportNodes({{.nodeId = 40, .userId = "2001"}});
    reportNodes({{.nodeId = 41, .userId = "2001"}});
    EXPECT_EQ(users->nodeOfAccount("2001"), 41);
    // Nodes 31 and 32 are still in the class with these very ids, so the empty result shows that
    // guests are refused, not that they are absent.
    for (const OptionalText& guest : {OptionalText(""), OptionalText("0"), OptionalText()})
        EXPECT_EQ(users->nodeOfAccount(guest), std::nullopt) << guest.value_or("absent").toStdString();
}

TEST_F(Participants, ABadRowIsDroppedAndTheNextOneArrives)
{
    enterAs("normal");
    RCRegistryRosterOperator rows(ROT_UPDATE);
    // The bad row stands first on purpose: a decoder that gave up on the whole report would lose
    // 31 as well.
    rows.add_item(30, hex("12 7f 00"));
    rows.add_item(31, encodePdu(RCNodeInfoRecordPdu{.nodeId = 31}));
    report(CONFERENCE_OBJ_ROSTER_ID, RCPDU_REG_ROSTER_UPDATE_PDU, rows.pack());
    EXPECT_FALSE(meeting->is_node_exit(30));
    EXPECT_TRUE(meeting->is_node_exit(31));
}

TEST_F(Participants, RowsBehindALogoutReachNobody)
{
    enterAs("normal");
    Recorder updates(facade, notify::UPDATE_ROSTER);
    // Removes the proxy from within the first row's notification, while the second row of the same
    // report is still waiting. The loop over the rows must notice this and stop, so one update is
    // recorded.
    facade.listen(notify::UPDATE_ROSTER, &updates, [&] { facade.removeProxy(MeetingProxy::NAME); });
    reportNodes({{.nodeId = 30}, {.nodeId = 31}});
    EXPECT_EQ(updates.size(), 1u);
}

} // namespace
} // namespace mirvala::test
