// The stand-in keeps the promises that clients rely on.
#include "devserver/conference/ConferenceServer.h"
#include "RecordingApe.h"
#include "ScriptedServer.h"
#include "devserver/Ports.h"
#include "support/TcpRelay.h"

#include <QTcpServer>

#include <memory>

namespace mirvala::test {
namespace {

using namespace RCApeEvent;
using namespace RCConst_E;

/// A client with one entity, which registers a roster, a plain table and a channel table with one row.
struct Node : QObject {
    // The listeners and the entity are in place before connect(), so neither answer to the join
    // can be missed. A refusal leaves its code in `refusal`; an admission runs start(), also when
    // the node is let in again after a server restart.
    Node(quint16 port, qint32 nodeId, const QString& conferenceId = "300")
    {
        conference.listen(E_JOIN_CONFERENCE_FAILED, this, [this](qint32 code) { refusal = code; });
        conference.listen(E_JOIN_CONFERENCE_SUCCESS, this, &Node::start);
        conference.register_ape(11, &ape);
        conference.connect("127.0.0.1", port, "name", nodeId, conferenceId, 101);
    }

    void start()
    {
        RCRegistryOperator items;
        items.add_register_obj(RCPDU_REG_REGISTER_ROSTER, CONFERENCE_OBJ_ROSTER_ID, {}, {});
        for (const qint32 table : {CONFERENCE_OBJ_TABLE_ID, VIDEO_OBJ_TABLE_ID, WEBSHARING_OBJ_TABLE_ID})
            items.add_register_obj(RCPDU_REG_REGISTER_TABLE, table, {}, {});
        RCRegistryTableOperator channels(TOT_INSERT);
        channels.add_item(1, 0, "free");
        // Each node brings row 1 as free, but this takes effect only where the class has no such
        // row yet: a late joiner is told `row= 1 1 claim`, and the claim stands.
        items.add_update_obj(RCPDU_REG_TABLE_INSERT_PDU, VIDEO_OBJ_TABLE_ID, channels.pack());
        ape._join_session(items);

        // The roster entry is sent last, so that `roster= 1 me` marks the end of what node 1's
        // join sets off; add() and the tests wait for it.
        RCRegistryRosterOperator self(ROT_UPDATE);
        self.add_item(conference.node_id(), "me");
        ape._update_object(RCPDU_REG_ROSTER_UPDATE_PDU, CONFERENCE_OBJ_ROSTER_ID, self.pack());
    }

    /// What the hooks have reported since the last time, up to and including `last`.
    std::string heardUpTo(const QString& last)
    {
        EXPECT_TRUE(waitUntil([&] { return ape.calls.contains(last); })) << last.toStdString();
        QStringList heard = ape.calls.first(ape.calls.indexOf(last) + 1);
        // Calls behind `last` stay recorded for the next wait: of a, b, c with `last` b, this
        // takes a and b and leaves c.
        ape.calls.remove(0, heard.size());
        heard.removeAll("over");
        return heard.join(", ").toStdString();
    }

    void say(qint32 channel, const char* text) { ape._uniform_send_data(CHAT, channel, true, DP_HIGH, text); }

    static constexpr auto CHAT = RCPDU_CHAT_SEND_DATA_REQUEST;
    RCConference conference;
    RecordingApe ape{11};
    std::optional<qint32> refusal;
};

class StandIn : public testing::Test {
protected:
    StandIn()
    {
        Clock::setFrozen(true);
        server.listen();
    }

    /// Joins, and waits until everybody knows.
    Node& add(qint32 nodeId)
    {
        nodes.push_back(std::make_unique<Node>(server.port(), nodeId));
        // Each wait also discards what that node heard before the newcomer's entry, so a test's
        // next heardUpTo() starts right after it.
        for (const auto& node : nodes)
            node->heardUpTo(QString("roster= %1 me").arg(nodeId));
        return *nodes.back();
    }

    ConferenceServer server;
    // Declared after the server and therefore destroyed before it, so the nodes' links end while
    // the server still exists.
    std::vector<std::unique_ptr<Node>> nodes;
};

TEST_F(StandIn, AppliesChangesAndTellsALateJoinerThroughABadNetwork)
{
    Node& first = add(1);
    // An update creates the row if there is none, yet is told as `row=`. The second number in a
    // row call is the owner, here node 1.
    first.ape._update_table_item(CONFERENCE_OBJ_TABLE_ID, 9, "made");
    first.ape._insert_table_item(CONFERENCE_OBJ_TABLE_ID, 8, "gone");
    // Inserting over an existing id replaces the row, and the final false leaves it without an
    // owner, hence the 0.
    first.ape._insert_table_item(CONFERENCE_OBJ_TABLE_ID, 9, "replaced", false);
    // There is no row 7, so this deletion is announced to nobody.
    first.ape._delete_table_item(CONFERENCE_OBJ_TABLE_ID, 7);
    first.ape._delete_table_item(CONFERENCE_OBJ_TABLE_ID, 8);
    first.ape._update_table_item(VIDEO_OBJ_TABLE_ID, 1, "claim");
    first.ape._update_table_item(WEBSHARING_OBJ_TABLE_ID, 6, "page");
    EXPECT_EQ(first.heardUpTo("row= 6 1 page"),
              "row= 9 1 made, row+ 8 1 gone, row+ 9 0 replaced, row- 8, row= 1 1 claim, row= 6 1 page");

    TcpRelay relay(server.port());
    relay.split(7);
    relay.glue(5ms);
    Node late(relay.port(), 2);
    // A joiner is told the present state and not its history: row 9 comes once, with its last
    // text, and row 8 does not come at all.
    EXPECT_EQ(late.heardUpTo("roster= 2 me"),
              "roster= 1 me, row= 9 0 replaced, row= 1 1 claim, row+ 6 1 page, roster= 2 me");

    Node elsewhere(server.port(), 3, "301");
    EXPECT_EQ(elsewhere.heardUpTo("roster= 3 me"), "row= 1 0 free, roster= 3 me");

    relay.cut();
    EXPECT_EQ(first.heardUpTo("roster- 2"), "roster= 2 me, roster- 2");
}

TEST_F(StandIn, TheFirstClaimWinsUntilItsOwnerDies)
{
    Node& loser = add(1);
    add(2).ape._update_table_item(VIDEO_OBJ_TABLE_ID, 1, "first");
    loser.heardUpTo("row= 1 2 first");

    // Row 1 already belongs to node 2, so the server keeps it and tells the loser the standing row
    // once more.
    loser.ape._update_table_item(VIDEO_OBJ_TABLE_ID, 1, "second");
    EXPECT_EQ(loser.heardUpTo("row= 1 2 first"), "row= 1 2 first");

    nodes.pop_back();
    EXPECT_EQ(loser.heardUpTo("row= 1 0 ..."), "roster- 2, row= 1 0 ...");
}

TEST_F(StandIn, RelaysByChannelOrPeerUnderTheSendersRealId)
{
    Node& sender = add(1);
    Node& member = add(2);
    Node& outsider = add(3);
    member.ape.join_channel(12);
    // Hearing its own message proves that the server has put the member on channel 12 before the
    // sender speaks.
    member.say(12, "in");
    member.heardUpTo("message 2 in");

    sender.ape.join_channel(12);
    // The sender now passes itself off as node 2, but the others must still hear `message 1`, the
    // id it joined with.
    sender.conference.set_node_id(2);
    sender.say(12, "uniform");
    sender.ape._send_data(Node::CHAT, 12, true, DP_HIGH, "plain");
    // A message with a peer goes to that peer alone: node 3 gets it without being on channel 12,
    // and the member on the channel does not.
    sender.ape._send_data(Node::CHAT, 12, true, DP_HIGH, "direct", 3);
    sender.ape.leave_channel({12});
    // Sending needs no membership: the member still hears this, while the sender, having left,
    // does not hear itself.
    sender.say(12, "left");
    // Channel 0 reaches everybody. As the last message it closes each list, so a message absent
    // before it was really not delivered.
    sender.say(0, "end");

    EXPECT_EQ(sender.heardUpTo("message 1 end"), "message 1 uniform, message 1 end");
    EXPECT_EQ(member.heardUpTo("message 1 end"), "message 1 uniform, message 1 plain, message 1 left, message 1 end");
    EXPECT_EQ(outsider.heardUpTo("message 1 end"), "message 1 direct, message 1 end");
}

TEST_F(StandIn, AnEmptySessionStillGetsARegistryMessageAndIdsStayInRange)
{
    Node& node = add(1);
    RecordingApe chat(12);
    node.conference.register_ape(12, &chat);
    RCRegistryOperator key;
    key.add_register_key(12, {}, {});
    chat._join_session(key);
    EXPECT_TRUE(waitUntil([&] { return chat.registryMessages == 1; }));

    RCRegistryOperator requests;
    // Request i, counted from 0, gets 2048 + 1000 * i. Number 1373 ends at 1376048; the next would
    // end at 1377048, which is out of range, so it starts again at 2048.
    for (int i = 0; i < 1375; ++i) {
        requests.add_request_obj(RCPDU_REG_COUNTER_REQUEST_PDU, CONFERENCE_OBJ_COUNTER_ID,
                                 encodePdu(RCRegistryCounterRequestPdu{.count = 1000}));
    }
    chat._send_registry(requests);
    ASSERT_TRUE(waitUntil([&] { return chat.calls.size() == 1375; }));
    EXPECT_EQ(chat.calls.first(2), QStringList({"ids 2048 3048", "ids 3048 4048"}));
    EXPECT_EQ(chat.calls.last(2), QStringList({"ids 1375048 1376048", "ids 2048 3048"}));
}

// Ranges begin above the rows that the class holds, as after a restart; a row at the very top must not send every
// range after it back to the bottom, where each member would be handed the same ids.
TEST_F(StandIn, IdsAreDrawnAboveTheRowsHeldAndNoRangeTwice)
{
    Node& node = add(1);
    const auto draw = [&](const QString& expected) {
        RCRegistryOperator request;
        request.add_request_obj(RCPDU_REG_COUNTER_REQUEST_PDU, CONFERENCE_OBJ_COUNTER_ID,
                                encodePdu(RCRegistryCounterRequestPdu{.count = 1000}));
        node.ape._send_registry(request);
        return node.heardUpTo(expected);
    };
    node.ape._insert_table_item(CONFERENCE_OBJ_TABLE_ID, 5000, "tab");
    node.heardUpTo("row+ 5000 1 tab");
    EXPECT_EQ(draw("ids 5001 6001"), "ids 5001 6001");

    // Drawing above this row would give 1376251 to 1377251, beyond the range, so the ranges go on
    // from 6001, where the last one ended.
    node.ape._insert_table_item(CONFERENCE_OBJ_TABLE_ID, 1376250, "top");
    node.heardUpTo("row+ 1376250 1 top");
    EXPECT_EQ(draw("ids 6001 7001"), "ids 6001 7001");
    EXPECT_EQ(draw("ids 7001 8001"), "ids 7001 8001");
}

TEST_F(StandIn, RefusesAFullClassAndSurvivesARestart)
{
    HostedConference& room = server.conference("300");
    room.capacity = 1;
    Node& first = add(1);
    Node second(server.port(), 2);
    // The clock moves only once the second node's link is up, in steps of 100 ms, until the
    // refusal has come.
    ASSERT_TRUE(waitUntil([&] {
        if (second.conference.is_connectted())
            Clock::advance(100ms);
        return second.refusal.has_value();
    }));
    EXPECT_EQ(second.refusal, RET_FULL_CAPACITY);
    // The class has a single place, so the second node must stop trying before the restart or it
    // could take the place from the first.
    second.conference.disconnect();

    // Its port lies below those that the system gives outgoing links, so that none can take it while it is down.
    EXPECT_LT(server.port(), lowestOutgoingPort());
    ASSERT_TRUE(server.restart());
    EXPECT_EQ(room.memberCount(), 0);
    // The first node finds its way back by itself once time passes. add() has already consumed its
    // earlier `roster= 1 me`, so the one found here comes from the new join.
    ASSERT_TRUE(waitUntil([&] {
        if (room.memberCount() == 0)
            Clock::advance(100ms);
        return first.ape.calls.contains("roster= 1 me");
    }));
    EXPECT_EQ(room.rowIds(CONFERENCE_OBJ_ROSTER_ID), QList<qint32>{1});
}

TEST(Ports, AChosenPortStaysClaimedWhileItsServerIsDownAndGoesWithIt)
{
    auto first = std::make_unique<QTcpServer>();
    ASSERT_TRUE(listenOn(*first, QHostAddress::LocalHost, 0));
    const quint16 port = first->serverPort();
    first->close();
    EXPECT_TRUE(portClaimed(port));
    ASSERT_TRUE(listenOn(*first, QHostAddress::LocalHost, port));

    // Choosing again frees the first port for others.
    QTcpServer second;
    ASSERT_TRUE(listenOn(second, QHostAddress::LocalHost, 0));
    const quint16 other = second.serverPort();
    second.close();
    ASSERT_TRUE(listenOn(second, QHostAddress::LocalHost, 0));
    // The system may pick the same port again, in which case it is rightly still claimed.
    EXPECT_EQ(portClaimed(other), other == second.serverPort());

    first.reset();
    EXPECT_FALSE(portClaimed(port));
}

TEST_F(StandIn, EchoesKeepAlivesAndDropsGarbage)
{
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, server.port());
    // A handshake of 2 + 4 + 4 bytes and an empty frame of 5 make the 15 bytes awaited. The answer
    // differs only in the second byte, 02 for 01.
    probe.write(hex("0101 00000001 00000002  01 00000000"));
    ASSERT_TRUE(waitUntil([&] { return probe.bytesAvailable() == 15; }));
    EXPECT_EQ(probe.readAll(), hex("0102 00000001 00000002  01 00000000"));

    probe.write(hex("01 00000001 08"));
    EXPECT_TRUE(waitUntil([&] { return probe.state() == QAbstractSocket::UnconnectedState; }));
    // The server must still admit others after it has dropped the probe.
    add(1);
}

} // namespace
} // namespace mirvala::test
